#include "geometry/units.h"

namespace velunor {

double ptomm(int32_t px, int32_t sealSizeMm)
{
    return static_cast<double>(static_cast<long double>(px) * sealSizeMm / ThumbnailSide);
}

} // namespace velunor
