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

// Thumbnail pixels (measured from the thumbnail centre) to millimetres, unrounded.
double ptomm(int32_t px, int32_t sealSizeMm);

} // namespace velunor
