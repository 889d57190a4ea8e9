#pragma once
// Millimetres and pixels. Seal coordinates are millimetres from the seal centre, x to the right,
// y downwards; a picture of scale size s pixels shows the sealSizeMm × sealSizeMm design field.

#include <cstdint>

namespace velunor {

// Side of the outline thumbnail in pixels; its centre pixel is (75, 75).
constexpr int ThumbnailSide = 150;
constexpr int ThumbnailCentre = 75;

// Round to the nearest integer, halves to the even neighbour.
int32_t roundHalfEven(long double v);

// Pixels that mm millimetres cover in a picture of scale size sizePx.
int32_t mmtop(int32_t sizePx, double mm, int32_t sealSizeMm);

// Pixel coordinates are kept within ±PixelLimit once a centre is added: far outside any picture,
// yet sums and differences of a few of them cannot overflow (a damaged design may ask for any
// size at all).
constexpr int32_t PixelLimit = 1 << 28;
int32_t clampPixel(int64_t v);

// The pixel of a seal coordinate in a picture of scale size sizePx centred on `centre`.
int32_t mmToPixel(int32_t centre, int32_t sizePx, double mm, int32_t sealSizeMm);

// Thumbnail pixels (measured from the thumbnail centre) to millimetres, unrounded.
double ptomm(int32_t px, int32_t sealSizeMm);

} // namespace velunor
