#include "raster/inkstrip.h"

namespace velunor {

namespace {

// Transposes a 64 × 64 bit matrix in place: bit c of a[r] becomes bit r of a[c] (block swaps
// of halves, quarters, … down to single bits).
void transposeBits(uint64_t a[64])
{
    uint64_t m = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, m ^= m << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k] ^= t << j;
            a[k | j] ^= t;
        }
    }
}

} // namespace

void StripBits::collect(const InkBits &source, int x0, StripBits *right)
{
    const int n = source.side(), w = x0 >> 6;
    const bool hasNext = w + 1 < source.wordsPerRow();
    uint64_t block[64];
    for (int y0 = 0; y0 < n; y0 += 64) {
        uint64_t any = 0, next = 0;
        for (int r = 0; r < 64; ++r) {
            const int y = y0 + r;
            block[r] = y < n ? source.word(y, w) : 0;
            any |= block[r];
            // Column x0 + 64, for the last column's neighbour. Bits past the raster's side are
            // clear, so the raster's last column has no ink neighbour.
            next |= (y < n && hasNext ? source.word(y, w + 1) & 1 : 0) << r;
        }
        if (any)
            transposeBits(block);
        for (int i = 0; i < 64; ++i)
            column(i)[y0 >> 6] = block[i];
        if (right)
            for (int i = 0; i < 64; ++i)
                right->column(i)[y0 >> 6] = block[i] & (i < 63 ? block[i + 1] : next);
    }
}

StripInk::StripInk(int n, int planeCount) : ink(n), right(n)
{
    if (planeCount > 1)
        planes.assign(size_t(planeCount), StripBits(n));
}

void StripInk::collect(const InkBits &source, int x0)
{
    if (planes.empty()) {
        ink.collect(source, x0, &right);
        return;
    }
    const int n = source.side(), w = x0 >> 6;
    const bool hasNext = w + 1 < source.wordsPerRow();
    const int count = int(planes.size());
    uint64_t blocks[4][64], next[4];
    for (int y0 = 0; y0 < n; y0 += 64) {
        uint64_t any = 0;
        for (int j = 0; j < count; ++j) {
            next[j] = 0;
            for (int r = 0; r < 64; ++r) {
                const int y = y0 + r;
                blocks[j][r] = y < n ? source.word(y, w, j) : 0;
                any |= blocks[j][r];
                next[j] |= (y < n && hasNext ? source.word(y, w + 1, j) & 1 : 0) << r;
            }
            if (any)
                transposeBits(blocks[j]);
        }
        // Ink where any plane is set; a right neighbour of the same colour where the
        // neighbour is ink and no plane differs.
        for (int i = 0; i < 64; ++i) {
            uint64_t here = 0, there = 0, differ = 0;
            for (int j = 0; j < count; ++j) {
                const uint64_t neighbour = i < 63 ? blocks[j][i + 1] : next[j];
                planes[size_t(j)].column(i)[y0 >> 6] = blocks[j][i];
                here |= blocks[j][i];
                there |= neighbour;
                differ |= blocks[j][i] ^ neighbour;
            }
            ink.column(i)[y0 >> 6] = here;
            right.column(i)[y0 >> 6] = here & there & ~differ;
        }
    }
}

} // namespace velunor
