#include "raster/rotationpixels.h"

#include "raster/numberhandover.h"
#include "raster/rasterpixels.h"
#include "raster/splitwork.h"
#include "raster/transpose.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace velunor::rotation {

namespace {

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
// A walk whose drawing and plotting go to two threads has at least this many strips.
constexpr int MinimumStripsPerPart = 16;

// The ink pixels of each strip of source columns, the trail's numbers each takes per turn.
std::vector<size_t> inkPerStrip(const QImage &image, int n)
{
    std::vector<size_t> ink(size_t((n + StripColumns - 1) / StripColumns), 0);
    for (int y = 0; y < n; ++y) {
        const uint16_t *row = rasterRow(image, y);
        int x = 0;
        // Most of a seal is white: four pixels at a time.
        for (; x + 4 <= n; x += 4)
            if (!whiteQuad(row + x))
                for (int i = x; i < x + 4; ++i)
                    ink[size_t(i / StripColumns)] += row[i] != RasterWhite;
        for (; x < n; ++x)
            ink[size_t(x / StripColumns)] += row[x] != RasterWhite;
    }
    return ink;
}

// The walk over the source: x outer, y inner (later pixels overwrite earlier ones in that
// order), every ink pixel plotted at each turn whose random number passes (all of them without a
// trail). The trail draws one number per ink pixel and turn, in the order of the walk, a strip's
// worth at a time; with a second core, the next strip's numbers are drawn while this one is
// plotted.
template <bool Trail>
void walk(const QImage &image, int n, const std::vector<Turn> &turns, const std::vector<int> &thresholds,
          Destination &dest, RandomSource &random, ProgressCounter &counter)
{
    const int c = n / 2, strips = (n + StripColumns - 1) / StripColumns;
    const size_t m = turns.size();
    const uint16_t *source = rasterRow(image, 0);
    const ptrdiff_t sourceStride = image.bytesPerLine() / 2;
    std::vector<uint16_t> strip(size_t(StripColumns + 1) * size_t(n));
    std::vector<double> colCos(m), colSin(m);
    const auto plot = [&](int s, const std::vector<int> &numbers) {
        const int x0 = s * StripColumns, columns = std::min(StripColumns, n - x0);
        // The strip and the column right of it, for the neighbour rule.
        const int loaded = std::min(columns + 1, n - x0);
        transpose16(source + x0, sourceStride, strip.data(), n, loaded, n);
        const int *number = numbers.data();
        for (int i = 0; i < columns; ++i) {
            const int x = x0 + i;
            for (size_t t = 0; t < m; ++t) {
                colCos[t] = (x - c) * turns[t].cos;
                colSin[t] = (x - c) * turns[t].sin;
            }
            const uint16_t *column = strip.data() + size_t(i) * size_t(n);
            const uint16_t *right = i + 1 < loaded ? column + n : nullptr;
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
        }
    };
    if (!Trail) {
        const std::vector<int> none;
        for (int s = 0; s < strips; ++s) {
            plot(s, none);
            counter.advance((long long)n * std::min(StripColumns, n - s * StripColumns));
        }
        return;
    }
    const std::vector<size_t> ink = inkPerStrip(image, n);
    const auto draw = [&](int s, std::vector<int> &numbers) {
        numbers.resize(ink[size_t(s)] * m);
        random.randomMany(1000, numbers);
        counter.advance((long long)n * std::min(StripColumns, n - s * StripColumns));
    };
    drawThenPlot(strips, workParts(strips, MinimumStripsPerPart) >= 2, draw, plot);
}

} // namespace

void turnPixels(QImage &image, const std::vector<Turn> &turns, const std::vector<int> &thresholds, bool trail,
                RandomSource &random, ProgressCounter &counter)
{
    const int n = std::min(image.width(), image.height());
    int mostlyDown = 0;
    for (const Turn &turn : turns)
        mostlyDown += std::abs(turn.cos) >= std::abs(turn.sin) ? 1 : -1;
    Destination dest(n, mostlyDown > 0);
    if (trail)
        walk<true>(std::as_const(image), n, turns, thresholds, dest, random, counter);
    else
        walk<false>(std::as_const(image), n, turns, thresholds, dest, random, counter);
    dest.finish(image);
}

} // namespace velunor::rotation
