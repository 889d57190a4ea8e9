#include "raster/rotation.h"

#include "raster/inkbits.h"
#include "raster/progresscounter.h"
#include "raster/rasterpixels.h"
#include "raster/transpose.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velunor {

namespace {

struct Turn {
    double cos;
    double sin;
};

Turn turnFor(int degrees)
{
    const double theta = degrees * std::numbers::pi / 180.0;
    return {std::cos(theta), std::sin(theta)};
}

// The nearest integer, halves to even, of a pixel coordinate (far inside ±2^50): adding and
// taking away 1.5 · 2^52 leaves it rounded by the floating-point unit, without a library call.
inline int nearestPixel(double v)
{
    constexpr double Shift = 0x1.8p52;
    return int((v + Shift) - Shift);
}

inline bool whiteQuad(const uint16_t *p)
{
    uint64_t four;
    std::memcpy(&four, p, sizeof four);
    return four == 0x7FFF7FFF7FFF7FFFull;
}

// Where the rotated pixels go: a white square of its own, so that the source stays readable in
// the raster until the end. Walking down a source column moves the destination mostly down for
// small turns and mostly sideways near a quarter turn; the square is held with columns as rows in
// the first case, so that either way consecutive writes land close together.
class Destination {
public:
    Destination(int n, bool byColumns)
        : m_n(n), m_byColumns(byColumns), m_pixels(size_t(n) * size_t(n), RasterWhite), m_strideX(byColumns ? n : 1),
          m_strideY(byColumns ? 1 : n)
    {
    }

    // Plots ink p at (X, Y); when the source's right neighbour has the same colour the
    // destination's right neighbour gets it too, which closes most one-pixel gaps.
    void plot(bool rightMatches, int X, int Y, uint16_t p)
    {
        if (unsigned(Y) >= unsigned(m_n))
            return;
        uint16_t *at = m_pixels.data() + X * m_strideX + Y * m_strideY;
        if (rightMatches && unsigned(X + 1) < unsigned(m_n))
            at[m_strideX] = p;
        if (unsigned(X) < unsigned(m_n))
            *at = p;
    }

    // Whatever the rotation does not reach is white.
    void finish(QImage &image)
    {
        if (image.width() != image.height())
            image.fill(Qt::white);
        const ptrdiff_t stride = image.bytesPerLine() / 2;
        uint16_t *rows = rasterRow(image, 0);
        if (m_byColumns) {
            transpose16(m_pixels.data(), m_n, rows, stride, m_n, m_n);
            return;
        }
        for (int y = 0; y < m_n; ++y)
            std::memcpy(rows + y * stride, m_pixels.data() + size_t(y) * size_t(m_n), size_t(m_n) * 2);
    }

private:
    int m_n;
    bool m_byColumns;
    std::vector<uint16_t> m_pixels;
    ptrdiff_t m_strideX;
    ptrdiff_t m_strideY;
};

// Source columns are read a strip at a time, copied with columns as rows: a strip fits the
// processor's cache where a copy of the whole raster would not.
constexpr int StripColumns = 32;

int inkIn(const uint16_t *column, int n)
{
    int ink = 0;
    for (int y = 0; y < n; ++y)
        ink += column[y] != RasterWhite;
    return ink;
}

// The walk over the source: x outer, y inner (later pixels overwrite earlier ones in that
// order), every ink pixel plotted at each turn whose random number passes (all of them without a
// trail). The trail draws one number per ink pixel and turn, in the order of the walk, a column's
// worth at a time.
template <bool Trail>
void walk(const QImage &image, int n, const std::vector<Turn> &turns, const std::vector<int> &thresholds,
          Destination &dest, RandomSource &random, ProgressCounter &counter)
{
    const int c = n / 2;
    const size_t m = turns.size();
    const uint16_t *source = rasterRow(image, 0);
    const ptrdiff_t sourceStride = image.bytesPerLine() / 2;
    std::vector<uint16_t> strip(size_t(StripColumns + 1) * size_t(n));
    std::vector<double> colCos(m), colSin(m);
    std::vector<int> numbers;
    for (int x0 = 0; x0 < n; x0 += StripColumns) {
        const int columns = std::min(StripColumns, n - x0);
        // The strip and the column right of it, for the neighbour rule.
        const int loaded = std::min(columns + 1, n - x0);
        transpose16(source + x0, sourceStride, strip.data(), n, loaded, n);
        for (int i = 0; i < columns; ++i) {
            const int x = x0 + i;
            for (size_t t = 0; t < m; ++t) {
                colCos[t] = (x - c) * turns[t].cos;
                colSin[t] = (x - c) * turns[t].sin;
            }
            const uint16_t *column = strip.data() + size_t(i) * size_t(n);
            const uint16_t *right = i + 1 < loaded ? column + n : nullptr;
            const int *number = nullptr;
            if (Trail) {
                numbers.resize(size_t(inkIn(column, n)) * m);
                random.randomMany(1000, numbers);
                number = numbers.data();
            }
            for (int y = 0; y < n; ++y) {
                // Most of a seal is white: skip it four pixels at a time.
                while (y + 4 <= n && whiteQuad(column + y))
                    y += 4;
                if (y >= n)
                    break;
                const uint16_t p = column[y];
                if (p == RasterWhite)
                    continue;
                const bool rightMatches = right && right[y] == p;
                // X = round((x − c)·C − (y − c)·S) + c, Y = round((y − c)·C + (x − c)·S) + c.
                auto plotTurn = [&](size_t t) {
                    const int X = nearestPixel(colCos[t] - (y - c) * turns[t].sin) + c;
                    const int Y = nearestPixel((y - c) * turns[t].cos + colSin[t]) + c;
                    dest.plot(rightMatches, X, Y, p);
                };
                if (!Trail) {
                    plotTurn(0);
                    continue;
                }
                // Which turns this pixel's numbers pass, as bits (no branch per random choice),
                // then the plots in turn order.
                for (size_t base = 0; base < m; base += 64) {
                    const size_t count = std::min<size_t>(64, m - base);
                    uint64_t taken = 0;
                    for (size_t j = 0; j < count; ++j)
                        taken |= uint64_t(number[base + j] < thresholds[base + j]) << j;
                    while (taken) {
                        plotTurn(base + size_t(std::countr_zero(taken)));
                        taken &= taken - 1;
                    }
                }
                number += m;
            }
            counter.advance(n);
        }
    }
}

// The trail's random numbers: one per ink pixel and turn in the order of the walk (x outer, y
// inner), drawn in batches of exactly as many as are used.
class TrailNumbers {
public:
    TrailNumbers(RandomSource &random, int64_t inkPixels, size_t turns)
        : m_random(random), m_left(inkPixels * int64_t(turns)), m_turns(turns)
    {
    }

    // The next pixel's numbers, one per turn.
    const int *next()
    {
        if (m_numbers.size() - m_next < m_turns) {
            const size_t kept = m_numbers.size() - m_next;
            std::copy(m_numbers.begin() + ptrdiff_t(m_next), m_numbers.end(), m_numbers.begin());
            const size_t more = size_t(std::min<int64_t>(m_left, std::max<int64_t>(1 << 14, int64_t(m_turns))));
            m_numbers.resize(kept + more);
            m_random.randomMany(1000, std::span<int>(m_numbers).subspan(kept));
            m_left -= int64_t(more);
            m_next = 0;
        }
        const int *numbers = m_numbers.data() + m_next;
        m_next += m_turns;
        return numbers;
    }

private:
    RandomSource &m_random;
    int64_t m_left;
    size_t m_turns;
    std::vector<int> m_numbers;
    size_t m_next = 0;
};

// Plots ink at (X, Y) and, when the source's right neighbour has the same colour, at (X + 1, Y):
// put(x, bits) gets the bits of row Y from x on that must take the ink.
template <typename Put> inline void plotPair(int n, bool rightMatches, int X, int Y, Put put)
{
    if (unsigned(Y) >= unsigned(n))
        return;
    // Both bits in one word, the common case: one write.
    if (unsigned(X) < unsigned(n - 1) && (X & 63) != 63) {
        put(X, (uint64_t(1) | uint64_t(rightMatches) << 1) << (X & 63));
        return;
    }
    if (rightMatches && unsigned(X + 1) < unsigned(n))
        put(X + 1, uint64_t(1) << ((X + 1) & 63));
    if (unsigned(X) < unsigned(n))
        put(X, uint64_t(1) << (X & 63));
}

// One ink colour: the rotated ink as bits (of a one-plane InkBits).
class OneInkTarget {
public:
    explicit OneInkTarget(InkBits &bits)
        : m_n(bits.side()), m_wordsPerRow(size_t(bits.wordsPerRow())), m_words(bits.words(0, 0))
    {
    }
    void plot(int, bool rightMatches, int X, int Y)
    {
        plotPair(m_n, rightMatches, X, Y,
                 [&](int x, uint64_t bits) { m_words[size_t(Y) * m_wordsPerRow + size_t(x >> 6)] |= bits; });
    }

private:
    int m_n;
    size_t m_wordsPerRow;
    uint64_t *m_words;
};

// Several ink colours: the rotated colour numbers. Each write replaces the number, so where two
// colours land on one pixel the later write wins, as with pixels.
template <int Planes> class ColourTarget {
public:
    explicit ColourTarget(InkBits &numbers)
        : m_n(numbers.side()), m_rowWords(size_t(numbers.wordsPerRow()) * Planes), m_words(numbers.words(0, 0))
    {
    }
    void plot(int number, bool rightMatches, int X, int Y)
    {
        plotPair(m_n, rightMatches, X, Y, [&](int x, uint64_t bits) {
            uint64_t *words = m_words + size_t(Y) * m_rowWords + size_t(x >> 6) * Planes;
            for (int j = 0; j < Planes; ++j)
                words[j] = (words[j] & ~bits) | (bits & (uint64_t(0) - uint64_t((number >> j) & 1)));
        });
    }

private:
    int m_n;
    size_t m_rowWords;
    uint64_t *m_words;
};

// Where pixel (x, y) lands at one turn: X from (x − c)·C + (y − c)·(−S), Y from
// (x − c)·S + (y − c)·C, each rounded as nearestPixel does. Negating S before the product and
// adding instead of subtracting gives bit for bit the same numbers, and lets both coordinates go
// through the processor side by side.
#if defined(__SSE2__)
struct Lanes {
    __m128d v;
};
inline Lanes turnLanes(const Turn &turn)
{
    return {_mm_set_pd(turn.cos, -turn.sin)};
}
inline Lanes columnLanes(const Turn &turn, int x, int c)
{
    return {_mm_set_pd((x - c) * turn.sin, (x - c) * turn.cos)};
}
inline void landing(Lanes column, Lanes turn, int y, int c, int &X, int &Y)
{
    const __m128d shift = _mm_set1_pd(0x1.8p52);
    const __m128d v = _mm_add_pd(column.v, _mm_mul_pd(_mm_set1_pd(double(y - c)), turn.v));
    const __m128i r = _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(v, shift), shift));
    X = _mm_cvtsi128_si32(r) + c;
    Y = _mm_cvtsi128_si32(_mm_shuffle_epi32(r, 1)) + c;
}
#else
struct Lanes {
    double first;
    double second;
};
inline Lanes turnLanes(const Turn &turn)
{
    return {-turn.sin, turn.cos};
}
inline Lanes columnLanes(const Turn &turn, int x, int c)
{
    return {(x - c) * turn.cos, (x - c) * turn.sin};
}
inline void landing(Lanes column, Lanes turn, int y, int c, int &X, int &Y)
{
    X = nearestPixel(column.first + (y - c) * turn.first) + c;
    Y = nearestPixel(column.second + (y - c) * turn.second) + c;
}
#endif

// Transposes a 64 × 64 bit matrix in place: bit c of a[r] becomes bit r of a[c] (block swaps
// of halves, quarters, … down to single bits).
inline void transposeBits(uint64_t a[64])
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

// A strip of 64 source columns as bits, column by column: bit y of column i is pixel (x0 + i, y).
constexpr int StripBitsColumns = 64;

class StripBits {
public:
    StripBits(int n) : m_rowWords((size_t(n) + 63) / 64), m_bits(StripBitsColumns * m_rowWords, 0) {}

    size_t rowWords() const { return m_rowWords; }
    uint64_t *column(int i) { return m_bits.data() + size_t(i) * m_rowWords; }
    const uint64_t *column(int i) const { return m_bits.data() + size_t(i) * m_rowWords; }
    void set(int i, int y) { column(i)[y >> 6] |= uint64_t(1) << (y & 63); }

    // The ink of source columns x0..x0 + 63 (x0 a multiple of 64: one word of each row), 64 rows
    // at a time; into right, the ink whose right neighbour is ink too.
    void collect(const InkBits &source, int x0, StripBits *right = nullptr)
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

private:
    size_t m_rowWords;
    std::vector<uint64_t> m_bits;
};

// A strip of the source by colour: where the ink is, which ink has a right neighbour of the same
// colour, and with several colours each pixel's colour number, in planes as the source has it.
class StripInk {
public:
    StripInk(int n, int planeCount) : ink(n), right(n)
    {
        if (planeCount > 1)
            planes.assign(size_t(planeCount), StripBits(n));
    }

    void collect(const InkBits &source, int x0)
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

    // The colour number of pixel (x0 + i, 64 · w + bit), which is ink.
    int number(int i, size_t w, int bit) const
    {
        int k = planes.empty() ? 1 : 0;
        for (size_t j = 0; j < planes.size(); ++j)
            k |= int((planes[j].column(i)[w] >> bit) & 1) << j;
        return k;
    }

    StripBits ink, right;
    std::vector<StripBits> planes;
};

// Bit j set where number[j] < threshold[j], for j below count (at most 64).
inline uint64_t passing(const int *number, const int *threshold, size_t count)
{
    uint64_t taken = 0;
    size_t j = 0;
#if defined(__SSE2__)
    for (; j + 4 <= count; j += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(number + j));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(threshold + j));
        taken |= uint64_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(a, b)))) << j;
    }
#endif
    for (; j < count; ++j)
        taken |= uint64_t(number[j] < threshold[j]) << j;
    return taken;
}

// One turn's plots of the pixels of a strip, taken off the strip as they go: 64 rows at a time
// across the strip, so that the writes of neighbouring pixels fall on nearby rows of bits, and
// down each column, so that no write waits for the one before.
void plotStrip(StripBits &strip, const StripBits &right, int x0, int columns, const Turn &turn, int n,
               OneInkTarget &dest)
{
    const int c = n / 2;
    const Lanes lanes = turnLanes(turn);
    Lanes column[StripBitsColumns];
    for (int i = 0; i < columns; ++i)
        column[i] = columnLanes(turn, x0 + i, c);
    for (size_t w = 0; w < strip.rowWords(); ++w) {
        for (int i = 0; i < columns; ++i) {
            uint64_t &word = strip.column(i)[w];
            const uint64_t rightWord = right.column(i)[w];
            for (uint64_t bits = word; bits; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const int y = int(64 * w) + bit;
                int X, Y;
                landing(column[i], lanes, y, c, X, Y);
                dest.plot(1, (rightWord >> bit) & 1, X, Y);
            }
            word = 0;
        }
    }
}

// One ink colour: every write puts that colour, so the order of the writes cannot change the
// picture, only where they land; the walk goes where the cache is.
void walkOneInk(const InkBits &source, const Turn &turn, OneInkTarget &dest, ProgressCounter &counter)
{
    const int n = source.side();
    StripBits strip(n), right(n);
    for (int x0 = 0; x0 < n; x0 += StripBitsColumns) {
        const int columns = std::min(StripBitsColumns, n - x0);
        strip.collect(source, x0, &right);
        plotStrip(strip, right, x0, columns, turn, n, dest);
        counter.advance((long long)n * columns);
    }
}

// The walk in the order of the pixel walk (x outer, y inner, turns in order), for the trail (its
// numbers go to the same pixels and turns) and for several colours (the order decides a pixel two
// colours reach). The target takes each pixel's colour number, 1 with one colour.
template <bool Trail, typename Target>
void walkInOrder(const InkBits &source, const std::vector<Turn> &turns, const std::vector<int> &thresholds,
                 RandomSource &random, Target &target, ProgressCounter &counter)
{
    const int n = source.side(), c = n / 2;
    const size_t m = turns.size();
    std::optional<TrailNumbers> numbers;
    if (Trail) {
        int64_t ink = 0;
        for (int y = 0; y < n; ++y)
            for (int w = 0; w < source.wordsPerRow(); ++w) {
                uint64_t any = 0;
                for (int j = 0; j < source.planes(); ++j)
                    any |= source.word(y, w, j);
                ink += std::popcount(any);
            }
        numbers.emplace(random, ink, m);
    }
    StripInk strip(n, source.planes());
    std::vector<Lanes> lanes(m), turnColumn(m);
    for (size_t t = 0; t < m; ++t)
        lanes[t] = turnLanes(turns[t]);
    for (int x0 = 0; x0 < n; x0 += StripBitsColumns) {
        const int columns = std::min(StripBitsColumns, n - x0);
        strip.collect(source, x0);
        for (int i = 0; i < columns; ++i) {
            const int x = x0 + i;
            for (size_t t = 0; t < m; ++t)
                turnColumn[t] = columnLanes(turns[t], x, c);
            const uint64_t *column = strip.ink.column(i);
            const uint64_t *right = strip.right.column(i);
            for (size_t w = 0; w < strip.ink.rowWords(); ++w) {
                for (uint64_t bits = column[w]; bits; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits);
                    const int y = int(64 * w) + bit;
                    const bool rightMatches = (right[w] >> bit) & 1;
                    const int number = strip.number(i, w, bit);
                    if (!Trail) {
                        int X, Y;
                        landing(turnColumn[0], lanes[0], y, c, X, Y);
                        target.plot(number, rightMatches, X, Y);
                        continue;
                    }
                    const int *drawn = numbers->next();
                    for (size_t base = 0; base < m; base += 64) {
                        const size_t count = std::min<size_t>(64, m - base);
                        for (uint64_t taken = passing(drawn + base, thresholds.data() + base, count); taken;
                             taken &= taken - 1) {
                            const size_t t = base + size_t(std::countr_zero(taken));
                            int X, Y;
                            landing(turnColumn[t], lanes[t], y, c, X, Y);
                            target.plot(number, rightMatches, X, Y);
                        }
                    }
                }
            }
            counter.advance(n);
        }
    }
}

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

// How far a block's boundary falls from one column to the next: more than the two rows by which
// two pixels that land on one pixel can lie apart.
constexpr int Skew = 3;

// Several colours, no trail. Two pixels can only land on one pixel (or on the neighbour the right
// neighbour rule fills) when they lie within two pixels of each other, so the walk's order need
// only hold between such near pixels. Each strip is taken in blocks of 64 rows whose boundaries
// fall by Skew rows a column, so that a near pixel with a smaller x is never in a later block;
// block by block, column by column, down each column keeps the order, and a block's writes stay
// in the cache.
template <int Planes>
void walkColours(const InkBits &source, const Turn &turn, ColourTarget<Planes> &target, ProgressCounter &counter)
{
    const int n = source.side(), c = n / 2;
    StripInk strip(n, source.planes());
    const Lanes lanes = turnLanes(turn);
    Lanes column[StripBitsColumns];
    for (int x0 = 0; x0 < n; x0 += StripBitsColumns) {
        const int columns = std::min(StripBitsColumns, n - x0);
        strip.collect(source, x0);
        for (int i = 0; i < columns; ++i)
            column[i] = columnLanes(turn, x0 + i, c);
        const size_t words = strip.ink.rowWords();
        const int blocks = (n + Skew * (columns - 1) + 63) / 64;
        for (int b = 0; b < blocks; ++b) {
            for (int i = 0; i < columns; ++i) {
                const int top = 64 * b - Skew * i;
                if (top <= -64 || top >= n)
                    continue;
                const uint64_t ink = rowsFrom(strip.ink.column(i), words, top);
                if (!ink)
                    continue;
                const uint64_t right = rowsFrom(strip.right.column(i), words, top);
                uint64_t planes[Planes];
                for (int j = 0; j < Planes; ++j)
                    planes[j] = rowsFrom(strip.planes[size_t(j)].column(i), words, top);
                for (uint64_t bits = ink; bits; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits);
                    int number = 0;
                    for (int j = 0; j < Planes; ++j)
                        number |= int((planes[j] >> bit) & 1) << j;
                    int X, Y;
                    landing(column[i], lanes, top + bit, c, X, Y);
                    target.plot(number, (right >> bit) & 1, X, Y);
                }
            }
        }
        counter.advance((long long)n * columns);
    }
}

// The colour number that the walk leaves at (X, Y), found from the pixels that can land there: a
// pixel lands on X, or on X − 1 and fills X by the neighbour rule, so it lies within one and a
// half pixels of where the turn back takes (X − ½, Y); they are taken in the walk's order, the
// last one to write wins. 0 when none lands there.
int lastWriter(const InkBits &source, const Turn &turn, int X, int Y)
{
    const int n = source.side(), c = n / 2;
    const double u = X - 0.5 - c, v = Y - c;
    const int qx = int(std::lround(u * turn.cos + v * turn.sin)) + c;
    const int qy = int(std::lround(v * turn.cos - u * turn.sin)) + c;
    const Lanes lanes = turnLanes(turn);
    int number = 0;
    for (int x = std::max(qx - 2, 0); x <= std::min(qx + 2, n - 1); ++x) {
        const Lanes column = columnLanes(turn, x, c);
        for (int y = std::max(qy - 2, 0); y <= std::min(qy + 2, n - 1); ++y) {
            const int k = source.number(x, y);
            if (!k)
                continue;
            int landedX, landedY;
            landing(column, lanes, y, c, landedX, landedY);
            const bool right = x + 1 < n && source.number(x + 1, y) == k;
            if (landedY == Y && (landedX == X || (right && landedX + 1 == X)))
                number = k;
        }
    }
    return number;
}

// Several colours, no trail, the fast way: each colour is turned on its own as one ink into a map
// of its own, in any order (the source is still read once). Only where two colours land on one pixel does the walk's
// order decide; those pixels lie where inks of different colours touch, and each is settled by lastWriter, which leaves
// the maps apart. False when many pixels need that (finely mixed colours): walkColours is faster then.
template <int Planes>
bool turnColoursApart(const InkColours &source, const Turn &turn, std::vector<InkBits> &landed,
                      ProgressCounter &counter)
{
    const int n = source.bits.side(), c = n / 2, colours = int(source.colours.size());
    // Settling a pixel costs about what walking 25 ink pixels in order does.
    const int64_t tooMany = int64_t(n) * n / 128;
    landed.assign(size_t(colours), InkBits{n});
    std::vector<OneInkTarget> targets(landed.begin(), landed.end());
    StripInk strip(n, Planes);
    const Lanes lanes = turnLanes(turn);
    Lanes column[StripBitsColumns];
    for (int x0 = 0; x0 < n; x0 += StripBitsColumns) {
        const int columns = std::min(StripBitsColumns, n - x0);
        strip.collect(source.bits, x0);
        for (int i = 0; i < columns; ++i)
            column[i] = columnLanes(turn, x0 + i, c);
        for (size_t w = 0; w < strip.ink.rowWords(); ++w) {
            for (int i = 0; i < columns; ++i) {
                const uint64_t ink = strip.ink.column(i)[w];
                if (!ink)
                    continue;
                const uint64_t right = strip.right.column(i)[w];
                uint64_t planes[Planes];
                for (int j = 0; j < Planes; ++j)
                    planes[j] = strip.planes[size_t(j)].column(i)[w];
                for (int k = 1; k <= colours; ++k) {
                    uint64_t alone = ink;
                    for (int j = 0; j < Planes; ++j)
                        alone &= (k >> j) & 1 ? planes[j] : ~planes[j];
                    for (; alone; alone &= alone - 1) {
                        const int bit = std::countr_zero(alone);
                        int X, Y;
                        landing(column[i], lanes, int(64 * w) + bit, c, X, Y);
                        targets[size_t(k - 1)].plot(k, (right >> bit) & 1, X, Y);
                    }
                }
            }
        }
        counter.advance((long long)n * columns);
    }
    int64_t contested = 0;
    for (int y = 0; y < n; ++y) {
        for (int w = 0; w < source.bits.wordsPerRow(); ++w) {
            uint64_t seen = 0, twice = 0;
            for (const InkBits &map : landed) {
                const uint64_t bits = map.word(y, w);
                twice |= seen & bits;
                seen |= bits;
            }
            if (!twice)
                continue;
            contested += std::popcount(twice);
            if (contested > tooMany)
                return false;
            for (; twice; twice &= twice - 1) {
                const int bit = std::countr_zero(twice);
                const int number = lastWriter(source.bits, turn, 64 * w + bit, y);
                if (number == 0)
                    return false;
                // Only the winner's colour stays.
                for (int k = 1; k <= colours; ++k)
                    if (k != number)
                        landed[size_t(k - 1)].word(y, w) &= ~(uint64_t(1) << bit);
            }
        }
    }
    return true;
}

} // namespace

void rotateRaster(QImage &image, int degrees, bool trail, RandomSource &random, const ProgressCallback &progress)
{
    degrees = std::clamp(degrees, -MaxRotationDegrees, MaxRotationDegrees);
    if (degrees == 0 || image.isNull())
        return;
    ensureRasterFormat(image);
    const int n = std::min(image.width(), image.height());

    // One table entry per whole degree of the trail, index k − 1 (or −k − 1 for a negative angle).
    const int steps = trail ? std::abs(degrees) : 1;
    const int sign = degrees > 0 ? 1 : -1;
    std::vector<Turn> turns;
    std::vector<int> thresholds; // r < 1000 · (k / A)⁴, for whole r
    int mostlyDown = 0;
    for (int i = 1; i <= steps; ++i) {
        const int k = trail ? sign * i : degrees;
        turns.push_back(turnFor(k));
        const double f = double(k) / degrees;
        thresholds.push_back(int(std::ceil(1000.0 * f * f * f * f)));
        mostlyDown += std::abs(turns.back().cos) >= std::abs(turns.back().sin) ? 1 : -1;
    }
    ProgressCounter counter(progress, QStringLiteral("Поворот печати: "), (long long)n * n);
    // Seals have one ink colour or a few: then the ink and its colour numbers are bits, which stay
    // in the processor's cache where the pixels would not.
    if (std::optional<InkColours> source = inkColoursOf(std::as_const(image), n)) {
        if (image.width() != image.height())
            image.fill(Qt::white);
        if (source->bits.planes() == 1) {
            // One colour: where the ink lands is all there is to find.
            InkColours turned{InkBits(n), source->colours};
            OneInkTarget target(turned.bits);
            if (trail)
                walkInOrder<true>(source->bits, turns, thresholds, random, target, counter);
            else
                walkOneInk(source->bits, turns[0], target, counter);
            paintInk(turned, image);
            return;
        }
        const auto walkPlanes = [&]<int Planes>() {
            std::vector<InkBits> apart;
            if (!trail && turnColoursApart<Planes>(*source, turns[0], apart, counter)) {
                paintInk(apart, source->colours, image);
                return;
            }
            apart.clear();
            InkColours turned{InkBits(n, Planes), source->colours};
            ColourTarget<Planes> target(turned.bits);
            // Progress starts again when the colours turned out too finely mixed.
            ProgressCounter again(progress, QStringLiteral("Поворот печати: "), (long long)n * n);
            if (trail)
                walkInOrder<true>(source->bits, turns, thresholds, random, target, counter);
            else
                walkColours(source->bits, turns[0], target, again);
            paintInk(turned, image);
        };
        switch (source->bits.planes()) {
        case 2:
            walkPlanes.operator()<2>();
            break;
        case 3:
            walkPlanes.operator()<3>();
            break;
        default:
            walkPlanes.operator()<4>();
            break;
        }
        return;
    }

    Destination dest(n, mostlyDown > 0);
    if (trail)
        walk<true>(std::as_const(image), n, turns, thresholds, dest, random, counter);
    else
        walk<false>(std::as_const(image), n, turns, thresholds, dest, random, counter);
    dest.finish(image);
}

} // namespace velunor
