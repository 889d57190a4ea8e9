#pragma once
// Transposing square blocks of 16-bit pixels: the rotation reads the raster down its columns,
// which is cheap only once the columns lie in memory as rows.

#include <cstddef>
#include <cstdint>

namespace velunor {

// dst[x · dstStride + y] = src[y · srcStride + x] for x in 0..width − 1, y in 0..height − 1
// (strides in pixels).
void transpose16(const uint16_t *src, ptrdiff_t srcStride, uint16_t *dst, ptrdiff_t dstStride, int width, int height);

} // namespace velunor
