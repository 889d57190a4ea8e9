#include "raster/inkbits.h"

#include "raster/rasterpixels.h"
#include "raster/splitwork.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velunor {

InkBits::InkBits(int n, int planes, int rows)
    : m_n(n), m_rows(std::max(rows < 0 ? n : rows, 0)), m_planes(planes), m_wordsPerRow((n + 63) / 64),
      m_words(size_t(m_wordsPerRow) * size_t(m_rows) * size_t(planes), 0)
{
}

void InkBits::addPlane()
{
    const size_t count = size_t(m_wordsPerRow) * size_t(m_rows);
    std::vector<uint64_t> words(count * size_t(m_planes + 1), 0);
    for (size_t i = 0; i < count; ++i)
        std::copy_n(m_words.begin() + ptrdiff_t(i * size_t(m_planes)), m_planes,
                    words.begin() + ptrdiff_t(i * size_t(m_planes + 1)));
    m_words = std::move(words);
    ++m_planes;
}

void InkBits::unite(const InkBits &other)
{
    for (size_t i = 0; i < m_words.size(); ++i)
        m_words[i] |= other.m_words[i];
}

namespace {

// Reads the raster into colour planes, 64 pixels of a row (one word of each plane) at a time.
class ColourScan {
public:
    ColourScan(int n, int rows, int maxColours)
        : m_max(std::clamp(maxColours, 0, MaxPlaneColours)), m_ink{InkBits(n, 1, rows), {}}
    {
    }

    // The planes' words for pixels x0..x0 + count − 1 (count ≤ 64) of a row; false when a colour
    // beyond the most allowed turns up.
    bool scan(const uint16_t *row, int count, uint64_t words[4])
    {
        std::fill_n(words, 4, 0);
        // The pixels of each colour so far.
        uint64_t byColour[MaxPlaneColours] = {};
        int x = 0;
#if defined(__SSE2__)
        const __m128i white = _mm_set1_epi16(short(RasterWhite));
        if (count == 64) {
            // Most of a seal is white: 64 white pixels at once.
            __m128i all = _mm_set1_epi16(-1);
            for (int i = 0; i < 64; i += 8)
                all = _mm_and_si128(
                    all, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i)), white));
            if (_mm_movemask_epi8(all) == 0xFFFF)
                return true;
        }
        for (; x + 16 <= count; x += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x + 8));
            unsigned known = sixteen(_mm_cmpeq_epi16(a, white), _mm_cmpeq_epi16(b, white));
            if (known == 0xFFFF)
                continue;
            for (int k = 0; k < m_count; ++k) {
                const unsigned same = sixteen(_mm_cmpeq_epi16(a, m_lanes[k]), _mm_cmpeq_epi16(b, m_lanes[k]));
                known |= same;
                byColour[k] |= uint64_t(same) << x;
            }
            // A colour not met before.
            for (unsigned unknown = ~known & 0xFFFF; unknown; unknown &= unknown - 1) {
                const int i = x + std::countr_zero(unknown);
                const int number = numberOf(row[i]);
                if (number == 0)
                    return false;
                byColour[number - 1] |= uint64_t(1) << i;
            }
        }
#endif
        for (; x < count; ++x) {
            if (row[x] == RasterWhite)
                continue;
            const int number = numberOf(row[x]);
            if (number == 0)
                return false;
            byColour[number - 1] |= uint64_t(1) << x;
        }
        for (int k = 0; k < m_count; ++k)
            for (int j = 0; (k + 1) >> j; ++j)
                if (((k + 1) >> j) & 1)
                    words[j] |= byColour[k];
        return true;
    }

    InkColours &ink()
    {
        return m_ink;
    }

private:
#if defined(__SSE2__)
    // One bit per pixel of two lane masks of eight pixels.
    static unsigned sixteen(__m128i first, __m128i second)
    {
        return unsigned(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
    }
#endif

    // The number of colour p, given to it now if it is new; 0 when there would be too many.
    int numberOf(uint16_t p)
    {
        std::vector<uint16_t> &colours = m_ink.colours;
        const auto known = std::find(colours.begin(), colours.end(), p);
        if (known != colours.end())
            return int(known - colours.begin()) + 1;
        if (int(colours.size()) >= m_max)
            return 0;
        colours.push_back(p);
#if defined(__SSE2__)
        m_lanes[m_count] = _mm_set1_epi16(short(p));
#endif
        ++m_count;
        while (m_ink.bits.planes() < int(std::bit_width(colours.size())))
            m_ink.bits.addPlane();
        return int(colours.size());
    }

    int m_max;
    InkColours m_ink;
    int m_count = 0;
#if defined(__SSE2__)
    // The colours met so far, eight lanes each.
    __m128i m_lanes[MaxPlaneColours];
#endif
};

} // namespace

namespace {

// A part of the raster being read.
constexpr int MinimumScanRowsPerPart = 256;

// The ink of rows top..bottom − 1 of the square, its row 0 being row top.
std::optional<InkColours> inkColoursOfRows(const QImage &raster, int n, int top, int bottom, int maxColours)
{
    ColourScan scan(n, bottom - top, maxColours);
    InkBits &bits = scan.ink().bits;
    uint64_t words[4];
    for (int y = top; y < bottom; ++y) {
        const uint16_t *row = rasterRow(raster, y);
        for (int w = 0; w < bits.wordsPerRow(); ++w) {
            if (!scan.scan(row + 64 * w, std::min(64, n - 64 * w), words))
                return std::nullopt;
            std::copy_n(words, bits.planes(), bits.words(y - top, w));
        }
    }
    return std::move(scan.ink());
}

int planesFor(size_t colours)
{
    return std::max(1, int(std::bit_width(colours)));
}

} // namespace

// The rows go to the processor's cores; each part numbers the colours as it meets them, and the
// parts are put together under the first part's numbers, then the colours the others add.
std::optional<InkColours> inkColoursOf(const QImage &raster, int n, int maxColours)
{
    const int parts = workParts(n, MinimumScanRowsPerPart);
    std::vector<std::optional<InkColours>> found(static_cast<size_t>(parts));
    std::vector<int> tops(size_t(parts) + 1, n);
    splitWork(n, parts, [&](int part, int top, int bottom) {
        tops[size_t(part)] = top;
        found[size_t(part)] = inkColoursOfRows(raster, n, top, bottom, maxColours);
    });
    for (const std::optional<InkColours> &part : found)
        if (!part)
            return std::nullopt;
    if (parts == 1)
        return std::move(found.front());
    std::vector<uint16_t> colours;
    for (const std::optional<InkColours> &part : found)
        for (uint16_t colour : part->colours)
            if (std::find(colours.begin(), colours.end(), colour) == colours.end())
                colours.push_back(colour);
    if (int(colours.size()) > std::clamp(maxColours, 0, MaxPlaneColours))
        return std::nullopt;
    InkColours all{InkBits(n, planesFor(colours.size())), colours};
    for (size_t p = 0; p < found.size(); ++p) {
        const InkBits &bits = found[p]->bits;
        // The whole numbering's number of each of the part's colours.
        std::vector<int> renumbered;
        for (uint16_t colour : found[p]->colours)
            renumbered.push_back(int(std::find(colours.begin(), colours.end(), colour) - colours.begin()) + 1);
        const int rows = tops[p + 1] - tops[p];
        bool same = bits.planes() == all.bits.planes();
        for (size_t k = 0; k < renumbered.size(); ++k)
            same = same && renumbered[k] == int(k) + 1;
        if (same) {
            // The part met the colours in the same order (the common case): its words as they are.
            if (rows > 0)
                std::copy_n(bits.words(0, 0), size_t(rows) * size_t(bits.wordsPerRow()) * size_t(bits.planes()),
                            all.bits.words(tops[p], 0));
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            for (int w = 0; w < bits.wordsPerRow(); ++w) {
                uint64_t *into = all.bits.words(tops[p] + r, w);
                for (size_t k = 0; k < renumbered.size(); ++k) {
                    uint64_t is = ~uint64_t(0);
                    for (int j = 0; j < bits.planes(); ++j)
                        is &= ((k + 1) >> j) & 1 ? bits.word(r, w, j) : ~bits.word(r, w, j);
                    for (int j = 0; j < all.bits.planes(); ++j)
                        if ((renumbered[k] >> j) & 1)
                            into[j] |= is;
                }
            }
        }
    }
    return all;
}

namespace {

#if defined(__SSE2__)
// For each byte of bits, the eight pixels as all-ones where the bit is set.
struct Spread {
    alignas(16) uint16_t lanes[256][8];
};
const Spread &spread()
{
    static const Spread table = [] {
        Spread t;
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i)
                t.lanes[b][i] = (b >> i) & 1 ? 0xFFFF : 0;
        return t;
    }();
    return table;
}
#endif

// A part of a painting split over cores has at least this many rows.
constexpr int MinimumRowsPerPart = 256;

// Paints the top-left n × n square: colourBits(y, w, masks) gives, for pixels 64 · w … 64 · w + 63
// of row y, the ink as the union, and one word per colour of the pixels that have it (left unset
// when there is no ink).
template <typename ColourBits>
void paintSquare(int n, const std::vector<uint16_t> &colours, QImage &raster, const ColourBits &colourBits)
{
    const int count = int(colours.size());
#if defined(__SSE2__)
    const Spread &table = spread();
    const __m128i white = _mm_set1_epi16(short(RasterWhite));
    __m128i colourLanes[MaxPlaneColours];
    for (int k = 0; k < count; ++k)
        colourLanes[k] = _mm_set1_epi16(short(colours[size_t(k)]));
#endif
    // The rows go to the processor's cores; the raster's rows are found before, on this thread.
    uint16_t *const first = rasterRow(raster, 0);
    const ptrdiff_t stride = raster.bytesPerLine() / 2;
    splitWork(n, workParts(n, MinimumRowsPerPart), [&](int, int top, int bottom) {
        uint64_t masks[MaxPlaneColours];
        for (int y = top; y < bottom; ++y) {
            uint16_t *row = first + y * stride;
            for (int x0 = 0; x0 < n; x0 += 64) {
                const int end = std::min(n, x0 + 64);
                const uint64_t ink = colourBits(y, x0 >> 6, masks);
                int x = x0;
#if defined(__SSE2__)
                for (; x + 8 <= end; x += 8) {
                    const int i = x - x0;
                    __m128i pixels = white;
                    if ((ink >> i) & 0xFF) {
                        for (int k = 0; k < count; ++k) {
                            const unsigned byte = unsigned(masks[k] >> i) & 0xFF;
                            const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i *>(table.lanes[byte]));
                            pixels = _mm_or_si128(_mm_andnot_si128(mask, pixels), _mm_and_si128(mask, colourLanes[k]));
                        }
                    }
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(row + x), pixels);
                }
#endif
                for (; x < end; ++x) {
                    uint16_t p = RasterWhite;
                    for (int k = 0; (ink >> (x - x0)) & 1 && k < count; ++k)
                        if ((masks[k] >> (x - x0)) & 1)
                            p = colours[size_t(k)];
                    row[x] = p;
                }
            }
        }
    });
}

template <int Planes> void paintPlanes(const InkColours &ink, QImage &raster)
{
    const InkBits &bits = ink.bits;
    const int colours = int(ink.colours.size());
    paintSquare(bits.side(), ink.colours, raster, [&](int y, int w, uint64_t *masks) {
        uint64_t words[Planes], any = 0;
        for (int j = 0; j < Planes; ++j) {
            words[j] = bits.word(y, w, j);
            any |= words[j];
        }
        // The pixels whose number is k + 1: each plane's bit as k + 1 has it.
        for (int k = 0; any && k < colours; ++k) {
            uint64_t is = ~uint64_t(0);
            for (int j = 0; j < Planes; ++j)
                is &= ((k + 1) >> j) & 1 ? words[j] : ~words[j];
            masks[k] = is;
        }
        return any;
    });
}

} // namespace

void paintInk(const InkColours &ink, QImage &raster)
{
    switch (ink.bits.planes()) {
    case 1:
        paintPlanes<1>(ink, raster);
        break;
    case 2:
        paintPlanes<2>(ink, raster);
        break;
    case 3:
        paintPlanes<3>(ink, raster);
        break;
    default:
        paintPlanes<4>(ink, raster);
        break;
    }
}

void paintInk(const std::vector<InkBits> &maps, const std::vector<uint16_t> &colours, QImage &raster)
{
    if (maps.empty())
        return;
    paintSquare(maps.front().side(), colours, raster, [&](int y, int w, uint64_t *masks) {
        uint64_t any = 0;
        for (size_t k = 0; k < maps.size(); ++k) {
            masks[k] = maps[k].word(y, w);
            any |= masks[k];
        }
        return any;
    });
}

} // namespace velunor
