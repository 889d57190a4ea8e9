/*
 * Copies a rectangle of 16-bit pixels into its transpose, one 64 × 64 tile at a time, so that both
 * source and destination are touched only nearby. Where SSE2 is available, the part of each tile
 * made of whole 8 × 8 blocks goes through the register shuffle, and a plain loop copies the rest.
 * Without SSE2, every pixel takes the plain loop.
 */
#include "raster/transpose.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velunor {

namespace {

// Square tiles, so that neither side is walked across thousands of rows at a time.
constexpr int Tile = 64;

#if defined(__SSE2__)
// One 8 × 8 block in three rounds of interleaving.
inline void transpose8x8(const uint16_t *s, ptrdiff_t ss, uint16_t *d, ptrdiff_t ds)
{
    // Eight unaligned rows of eight pixels each; the strides are in pixels.
    auto load = [&](int r) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + r * ss)); };
    const __m128i r0 = load(0), r1 = load(1), r2 = load(2), r3 = load(3);
    const __m128i r4 = load(4), r5 = load(5), r6 = load(6), r7 = load(7);
    // First round: a0 holds r0[0], r1[0], r0[1], r1[1] … r1[3], the first four columns of rows 0
    // and 1 as pixel pairs.
    const __m128i a0 = _mm_unpacklo_epi16(r0, r1), a1 = _mm_unpackhi_epi16(r0, r1);
    const __m128i a2 = _mm_unpacklo_epi16(r2, r3), a3 = _mm_unpackhi_epi16(r2, r3);
    const __m128i a4 = _mm_unpacklo_epi16(r4, r5), a5 = _mm_unpackhi_epi16(r4, r5);
    const __m128i a6 = _mm_unpacklo_epi16(r6, r7), a7 = _mm_unpackhi_epi16(r6, r7);
    // Second round, on 32-bit pairs: b0 is r0[0], r1[0], r2[0], r3[0], r0[1], r1[1], r2[1], r3[1],
    // so columns 0 and 1 of rows 0–3; b1, b2 and b3 hold columns 2–3, 4–5 and 6–7.
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    auto store = [&](int r, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(d + r * ds), v); };
    // Third round: the low halves of b0 and b4 together give column 0 of all eight rows, which
    // becomes destination row 0.
    store(0, _mm_unpacklo_epi64(b0, b4));
    store(1, _mm_unpackhi_epi64(b0, b4));
    store(2, _mm_unpacklo_epi64(b1, b5));
    store(3, _mm_unpackhi_epi64(b1, b5));
    store(4, _mm_unpacklo_epi64(b2, b6));
    store(5, _mm_unpackhi_epi64(b2, b6));
    store(6, _mm_unpacklo_epi64(b3, b7));
    store(7, _mm_unpackhi_epi64(b3, b7));
}
constexpr int Block = 8;
#else
// width / Block is 0 for any width below 2^30, so blockedX and blockedY are 0 and the plain loop
// copies everything.
constexpr int Block = 1 << 30; // no blocks: every pixel goes one by one
#endif

} // namespace

void transpose16(const uint16_t *src, ptrdiff_t srcStride, uint16_t *dst, ptrdiff_t dstStride, int width, int height)
{
    // The extent covered by whole blocks; for example, a width of 100 gives 96, leaving 4 columns
    // to the plain loop.
    const int blockedX = width / Block * Block, blockedY = height / Block * Block;
    for (int y0 = 0; y0 < height; y0 += Tile)
        for (int x0 = 0; x0 < width; x0 += Tile) {
            const int xe = std::min(x0 + Tile, width), ye = std::min(y0 + Tile, height);
#if defined(__SSE2__)
            // Tile is a multiple of 8, so blocks start on tile edges and never cross one; with a
            // height of 100, the second tile has blocks at y = 64 to 88, and rows 96–99 go pixel
            // by pixel.
            for (int y = y0; y + Block <= std::min(ye, blockedY); y += Block)
                for (int x = x0; x + Block <= std::min(xe, blockedX); x += Block)
                    transpose8x8(src + y * srcStride + x, srcStride, dst + x * dstStride + y, dstStride);
#endif
            // The pixels past the last whole block (all of them without blocks).
            for (int y = y0; y < ye; ++y)
                for (int x = y < blockedY ? std::max(x0, blockedX) : x0; x < xe; ++x)
                    dst[x * dstStride + y] = src[y * srcStride + x];
        }
}

} // namespace velunor
