#include "raster/rotationbits.h"

#include "raster/inkstrip.h"
#include "raster/numberhandover.h"
#include "raster/splitwork.h"

#include <algorithm>
#include <bit>

namespace velunor::rotation {

namespace {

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

// A part of a walk split over cores has at least this many strips: starting a thread costs
// about what turning the ink of a few strips does.
constexpr int MinimumStripsPerPart = 8;

// One turn's plots of the pixels of a strip: 64 rows at a time across the strip, so that the
// writes of neighbouring pixels fall on nearby rows of bits, and down each column, so that no
// write waits for the one before.
void plotStrip(const StripBits &strip, const StripBits &right, int x0, int columns, const Turn &turn, int n,
               OneInkTarget &dest)
{
    const int c = n / 2;
    const Lanes lanes = turnLanes(turn);
    Lanes column[StripBitsColumns];
    for (int i = 0; i < columns; ++i)
        column[i] = columnLanes(turn, x0 + i, c);
    for (size_t w = 0; w < strip.rowWords(); ++w) {
        for (int i = 0; i < columns; ++i) {
            const uint64_t rightWord = right.column(i)[w];
            for (uint64_t bits = strip.column(i)[w]; bits; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const int y = int(64 * w) + bit;
                int X, Y;
                landing(column[i], lanes, y, c, X, Y);
                dest.plot(1, (rightWord >> bit) & 1, X, Y);
            }
        }
    }
}

// One ink colour: every write puts that colour, so the order of the writes cannot change the
// picture, only where they land; the walk goes where the cache is.
// The strips go to the processor's cores, each part into bits of its own, united at the end.
void walkOneInk(const InkBits &source, const Turn &turn, InkBits &dest, ProgressCounter &counter)
{
    const int n = source.side(), strips = (n + StripBitsColumns - 1) / StripBitsColumns;
    const int parts = workParts(strips, MinimumStripsPerPart);
    std::vector<InkBits> more(size_t(parts - 1), InkBits{n});
    PartProgress progress(counter, (long long)n * n, strips, parts);
    splitWork(strips, parts, [&](int part, int first, int last) {
        OneInkTarget target(part == 0 ? dest : more[size_t(part - 1)]);
        StripBits strip(n), right(n);
        for (int s = first; s < last; ++s) {
            const int x0 = s * StripBitsColumns, columns = std::min(StripBitsColumns, n - x0);
            strip.collect(source, x0, &right);
            plotStrip(strip, right, x0, columns, turn, n, target);
            if (part == 0)
                progress.done(1);
        }
    });
    progress.finish();
    for (const InkBits &bits : more)
        dest.unite(bits);
}

// The trail with one ink colour. Every ink pixel draws one number per turn, in the order of the
// pixel walk (x outer, y inner), so that the numbers go to the same pixels and turns; it is
// plotted at the turns whose number passes, into bits that stay in the processor's cache. With a
// second core, this thread draws the next strip's numbers while another plots the strip before.
void walkOneInkTrail(const InkBits &source, const std::vector<Turn> &turns, const std::vector<int> &thresholds,
                     RandomSource &random, OneInkTarget &target, ProgressCounter &counter)
{
    const int n = source.side(), c = n / 2, strips = (n + StripBitsColumns - 1) / StripBitsColumns;
    const size_t m = turns.size();
    std::vector<size_t> inkOf(size_t(strips), 0);
    for (int y = 0; y < n; ++y)
        for (int w = 0; w < strips; ++w)
            if (const uint64_t word = source.word(y, w))
                inkOf[size_t(w)] += size_t(std::popcount(word));
    std::vector<Lanes> lanes(m), turnColumn(m);
    for (size_t t = 0; t < m; ++t)
        lanes[t] = turnLanes(turns[t]);
    const auto draw = [&](int s, std::vector<int> &numbers) {
        numbers.resize(inkOf[size_t(s)] * m);
        random.randomMany(1000, numbers);
        counter.advance((long long)n * std::min(StripBitsColumns, n - s * StripBitsColumns));
    };
    StripBits strip(n), right(n);
    const auto plot = [&](int s, const std::vector<int> &numbers) {
        const int x0 = s * StripBitsColumns, columns = std::min(StripBitsColumns, n - x0);
        strip.collect(source, x0, &right);
        const int *drawn = numbers.data();
        for (int i = 0; i < columns; ++i) {
            for (size_t t = 0; t < m; ++t)
                turnColumn[t] = columnLanes(turns[t], x0 + i, c);
            const uint64_t *column = strip.column(i), *rightColumn = right.column(i);
            for (size_t w = 0; w < strip.rowWords(); ++w) {
                for (uint64_t bits = column[w]; bits; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits);
                    const int y = int(64 * w) + bit;
                    const bool rightMatches = (rightColumn[w] >> bit) & 1;
                    for (size_t base = 0; base < m; base += 64) {
                        const size_t count = std::min<size_t>(64, m - base);
                        for (uint64_t taken = passing(drawn + base, thresholds.data() + base, count); taken;
                             taken &= taken - 1) {
                            const size_t t = base + size_t(std::countr_zero(taken));
                            int X, Y;
                            landing(turnColumn[t], lanes[t], y, c, X, Y);
                            target.plot(1, rightMatches, X, Y);
                        }
                    }
                    drawn += m;
                }
            }
        }
    };
    drawThenPlot(strips, workParts(strips, MinimumStripsPerPart) >= 2, draw, plot);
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
// of its own, in any order (the source is still read once). Only where two colours land on one
// pixel does the walk's order decide; those pixels lie where inks of different colours touch, and
// each is settled by lastWriter, which leaves the maps apart. False when many pixels need that
// (finely mixed colours): walkColours is faster then.
template <int Planes>
bool turnColoursApart(const InkColours &source, const Turn &turn, std::vector<InkBits> &landed,
                      ProgressCounter &counter)
{
    const int n = source.bits.side(), c = n / 2, colours = int(source.colours.size());
    // Settling a pixel costs about what walking 25 ink pixels in order does.
    const int64_t tooMany = int64_t(n) * n / 128;
    const int strips = (n + StripBitsColumns - 1) / StripBitsColumns;
    const int parts = workParts(strips, MinimumStripsPerPart);
    // One set of maps a part, united at the end.
    std::vector<std::vector<InkBits>> maps(size_t(parts), std::vector<InkBits>(size_t(colours), InkBits{n}));
    PartProgress progress(counter, (long long)n * n, strips, parts);
    splitWork(strips, parts, [&](int part, int first, int last) {
        std::vector<OneInkTarget> targets(maps[size_t(part)].begin(), maps[size_t(part)].end());
        StripInk strip(n, Planes);
        const Lanes lanes = turnLanes(turn);
        Lanes column[StripBitsColumns];
        for (int s = first; s < last; ++s) {
            const int x0 = s * StripBitsColumns, columns = std::min(StripBitsColumns, n - x0);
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
            if (part == 0)
                progress.done(1);
        }
    });
    progress.finish();
    landed = std::move(maps.front());
    for (size_t part = 1; part < maps.size(); ++part)
        for (int k = 0; k < colours; ++k)
            landed[size_t(k)].unite(maps[part][size_t(k)]);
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

void turnInk(const InkColours &source, const std::vector<Turn> &turns, const std::vector<int> &thresholds, bool trail,
             RandomSource &random, ProgressCounter &counter, QImage &image)
{
    const int n = source.bits.side();
    if (image.width() != image.height())
        image.fill(Qt::white);
    if (source.bits.planes() == 1) {
        // One colour: where the ink lands is all there is to find.
        InkColours turned{InkBits(n), source.colours};
        if (trail) {
            OneInkTarget target(turned.bits);
            walkOneInkTrail(source.bits, turns, thresholds, random, target, counter);
        } else {
            walkOneInk(source.bits, turns[0], turned.bits, counter);
        }
        paintInk(turned, image);
        return;
    }
    const auto walkPlanes = [&]<int Planes>() {
        std::vector<InkBits> apart;
        if (turnColoursApart<Planes>(source, turns[0], apart, counter)) {
            paintInk(apart, source.colours, image);
            return;
        }
        apart.clear();
        // The colours turned out too finely mixed: progress starts again.
        counter.restart();
        InkColours turned{InkBits(n, Planes), source.colours};
        ColourTarget<Planes> target(turned.bits);
        walkColours(source.bits, turns[0], target, counter);
        paintInk(turned, image);
    };
    switch (source.bits.planes()) {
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
}

} // namespace velunor::rotation
