#include "geometry/units.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>

namespace velunor {

int32_t roundHalfEven(long double v)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even unless
    // somebody changed it; say so explicitly rather than rely on it.
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(v);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    // Values from a damaged design file may not fit; saturate instead of overflowing.
    if (std::isnan(r))
        return 0;
    if (r >= 2147483647.0L)
        return INT32_MAX;
    if (r <= -2147483648.0L)
        return INT32_MIN;
    return int32_t(r);
}

int32_t mmtop(int32_t sizePx, double mm, int32_t sealSizeMm)
{
    return roundHalfEven(static_cast<long double>(sizePx) * mm / sealSizeMm);
}

int32_t clampPixel(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, -PixelLimit, PixelLimit));
}

int32_t mmToPixel(int32_t centre, int32_t sizePx, double mm, int32_t sealSizeMm)
{
    return clampPixel(int64_t(centre) + mmtop(sizePx, mm, sealSizeMm));
}

double ptomm(int32_t px, int32_t sealSizeMm)
{
    return static_cast<double>(static_cast<long double>(px) * sealSizeMm / ThumbnailSide);
}

} // namespace velunor
