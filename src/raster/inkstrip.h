#pragma once
// Strips of 64 source columns of ink bits, held with columns as rows: the rotation walks the
// source down its columns, which is cheap only once a column lies in memory as a row.

#include "raster/inkbits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velunor {

constexpr int StripBitsColumns = 64;

// Bit y of column i is pixel (x0 + i, y) of the strip's source columns.
class StripBits {
public:
    explicit StripBits(int n) : m_rowWords((size_t(n) + 63) / 64), m_bits(StripBitsColumns * m_rowWords, 0) {}

    size_t rowWords() const { return m_rowWords; }
    uint64_t *column(int i) { return m_bits.data() + size_t(i) * m_rowWords; }
    const uint64_t *column(int i) const { return m_bits.data() + size_t(i) * m_rowWords; }

    // The ink of source columns x0..x0 + 63 (x0 a multiple of 64: one word of each row) of a
    // one-plane source; into right, the ink whose right neighbour is ink too.
    void collect(const InkBits &source, int x0, StripBits *right = nullptr);

private:
    size_t m_rowWords;
    std::vector<uint64_t> m_bits;
};

// A strip of the source by colour: where the ink is, which ink has a right neighbour of the same
// colour, and with several colours each pixel's colour number, in planes as the source has it.
class StripInk {
public:
    StripInk(int n, int planeCount);

    void collect(const InkBits &source, int x0);

    StripBits ink, right;
    // Empty with one colour.
    std::vector<StripBits> planes;
};

// The 64 bits of a strip column from row top on (top > −64); rows outside the raster are clear.
inline uint64_t rowsFrom(const uint64_t *column, size_t words, int top)
{
    if (top < 0)
        return column[0] << -top;
    const size_t w = size_t(top) >> 6;
    const int shift = top & 63;
    if (w >= words)
        return 0;
    const uint64_t high = shift && w + 1 < words ? column[w + 1] << (64 - shift) : 0;
    return (column[w] >> shift) | high;
}

} // namespace velunor
