/*
 * Checks a seal size against 1 to 1000 mm and returns empty inside that range, or otherwise the
 * reader's out-of-range message.
 */
#include "document/sealsize.h"

#include "document/fieldranges.h"

namespace velunor {

QString sealSizeProblem(int32_t sizeMm)
{
    if (sizeMm >= MinSealSizeMm && sizeMm <= MaxSealSizeMm)
        return {};
    return outOfRangeMessage(rangeLabel(*storedRange("sealSizeMm")), sizeMm, Range::SealSize);
}

} // namespace velunor
