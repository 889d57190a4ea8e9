#include "document/sealsize.h"

namespace velunor {

QString sealSizeProblem(int32_t sizeMm)
{
    if (sizeMm >= MinSealSizeMm && sizeMm <= MaxSealSizeMm)
        return {};
    return QStringLiteral("размер печати %1 мм вне допустимых пределов: от %2 до %3 мм")
        .arg(sizeMm)
        .arg(MinSealSizeMm)
        .arg(MaxSealSizeMm);
}

} // namespace velunor
