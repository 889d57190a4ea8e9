#include "raster/inkbits.h"

#include "raster/rasterpixels.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velunor {

InkBits::InkBits(int n)
    : m_n(n), m_wordsPerRow((n + 63) / 64), m_words(size_t(m_wordsPerRow) * size_t(std::max(n, 0)), 0)
{
}

namespace {

// Bits of row x0..x0 + count − 1 (count ≤ 64) that are ink, or nothing when a second ink colour
// turns up; colour is the ink colour met so far (white before any).
std::optional<uint64_t> inkWord(const uint16_t *row, int count, uint16_t &colour)
{
    uint64_t bits = 0;
    int x = 0;
#if defined(__SSE2__)
    const __m128i white = _mm_set1_epi16(short(RasterWhite));
    __m128i ink = _mm_set1_epi16(short(colour));
    for (; x + 8 <= count; x += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x));
        const __m128i isWhite = _mm_cmpeq_epi16(v, white);
        const __m128i known = _mm_or_si128(isWhite, _mm_cmpeq_epi16(v, ink));
        if (_mm_movemask_epi8(known) != 0xFFFF) {
            // A pixel of neither colour: the first ink, or a second colour.
            for (int i = 0; i < 8; ++i) {
                const uint16_t p = row[x + i];
                if (p == RasterWhite || p == colour)
                    continue;
                if (colour != RasterWhite)
                    return std::nullopt;
                colour = p;
            }
            ink = _mm_set1_epi16(short(colour));
        }
        const int whiteBits = _mm_movemask_epi8(_mm_packs_epi16(isWhite, isWhite)) & 0xFF;
        bits |= uint64_t(~whiteBits & 0xFF) << x;
    }
#endif
    for (; x < count; ++x) {
        const uint16_t p = row[x];
        if (p == RasterWhite)
            continue;
        if (p != colour) {
            if (colour != RasterWhite)
                return std::nullopt;
            colour = p;
        }
        bits |= uint64_t(1) << x;
    }
    return bits;
}

} // namespace

std::optional<OneInk> oneInkOf(const QImage &raster, int n)
{
    OneInk result{InkBits(n), RasterWhite};
    for (int y = 0; y < n; ++y) {
        const uint16_t *row = rasterRow(raster, y);
        for (int w = 0; w < result.bits.wordsPerRow(); ++w) {
            const std::optional<uint64_t> bits = inkWord(row + 64 * w, std::min(64, n - 64 * w), result.colour);
            if (!bits)
                return std::nullopt;
            result.bits.word(y, w) = *bits;
        }
    }
    return result;
}

void paintInk(const InkBits &bits, uint16_t colour, QImage &raster)
{
    const int n = bits.side();
#if defined(__SSE2__)
    // For each byte of bits, the eight pixels as all-ones where ink.
    struct Spread {
        alignas(16) uint16_t lanes[256][8];
    };
    static const Spread spread = [] {
        Spread table;
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i)
                table.lanes[b][i] = (b >> i) & 1 ? 0xFFFF : 0;
        return table;
    }();
    const __m128i white = _mm_set1_epi16(short(RasterWhite));
    const __m128i flip = _mm_set1_epi16(short(RasterWhite ^ colour));
#endif
    for (int y = 0; y < n; ++y) {
        uint16_t *row = rasterRow(raster, y);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 8 <= n; x += 8) {
            const unsigned byte = unsigned(bits.word(y, x >> 6) >> (x & 63)) & 0xFF;
            const __m128i pixels = _mm_xor_si128(
                white, _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i *>(spread.lanes[byte])), flip));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(row + x), pixels);
        }
#endif
        for (; x < n; ++x)
            row[x] = bits.test(x, y) ? colour : RasterWhite;
    }
}

} // namespace velunor
