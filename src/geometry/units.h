#pragma once
// Millimetres and pixels. Seal coordinates are millimetres from the seal centre, x to the right,
// y downwards; a picture of scale size s pixels shows the sealSizeMm × sealSizeMm design field.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velunor {

// Side of the outline thumbnail in pixels; its centre pixel is (75, 75).
constexpr int ThumbnailSide = 150;
constexpr int ThumbnailCentre = 75;

// Round to the nearest integer, halves to the even neighbour, whatever the floating-point
// rounding mode. Values beyond the int32 range saturate, NaN gives 0. Inline and free of library
// calls that save the floating-point state: a picture band calls it millions of times.
inline int32_t roundHalfEven(long double v)
{
    if (!(v > -2147483648.0L && v < 2147483647.0L)) [[unlikely]] {
        if (std::isnan(v))
            return 0;
        return v > 0 ? INT32_MAX : INT32_MIN;
    }
    // rint rounds in the current mode, so r lies within one of v; the exact remainder then
    // settles the nearest integer and the halves.
    const long double r = std::rint(v);
    int32_t k = int32_t(r);
    const long double rest = v - r;
    if (rest >= 0.5L) [[unlikely]] {
        if (rest > 0.5L || (k & 1))
            ++k;
    } else if (rest <= -0.5L) [[unlikely]] {
        if (rest < -0.5L || (k & 1))
            --k;
    }
    return k;
}

// Pixels that mm millimetres cover in a picture of scale size sizePx.
inline int32_t mmtop(int32_t sizePx, double mm, int32_t sealSizeMm)
{
    return roundHalfEven(static_cast<long double>(sizePx) * mm / sealSizeMm);
}

// Pixel coordinates are kept within ±PixelLimit once a centre is added: far outside any picture,
// yet sums and differences of a few of them cannot overflow (a damaged design may ask for any
// size at all).
constexpr int32_t PixelLimit = 1 << 28;
inline int32_t clampPixel(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, -PixelLimit, PixelLimit));
}

// The pixel of a seal coordinate in a picture of scale size sizePx centred on `centre`.
inline int32_t mmToPixel(int32_t centre, int32_t sizePx, double mm, int32_t sealSizeMm)
{
    return clampPixel(int64_t(centre) + mmtop(sizePx, mm, sealSizeMm));
}

// Thumbnail pixels (measured from the thumbnail centre) to millimetres, unrounded.
double ptomm(int32_t px, int32_t sealSizeMm);

} // namespace velunor
