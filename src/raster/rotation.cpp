#include "raster/rotation.h"

#include "raster/progresscounter.h"
#include "raster/rasterpixels.h"
#include "raster/transpose.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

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

// Where the rotated pixels go. Walking down a source column moves the destination mostly down
// for small turns and mostly sideways near a quarter turn; the destination is held with columns
// as rows in the first case, so that either way consecutive writes land close together.
class Destination {
public:
    Destination(QImage &image, int n, bool byColumns) : m_n(n), m_byColumns(byColumns)
    {
        // Whatever the rotation does not reach is white.
        if (byColumns) {
            m_columns.assign(size_t(n) * size_t(n), RasterWhite);
            if (image.width() != image.height())
                image.fill(Qt::white);
            m_pixels = m_columns.data();
            m_strideX = n;
            m_strideY = 1;
        } else {
            image.fill(Qt::white);
            m_pixels = rasterRow(image, 0);
            m_strideX = 1;
            m_strideY = image.bytesPerLine() / 2;
        }
    }

    // Plots ink p at (X, Y); when the source's right neighbour has the same colour the
    // destination's right neighbour gets it too, which closes most one-pixel gaps.
    void plot(bool rightMatches, int X, int Y, uint16_t p)
    {
        if (unsigned(Y) >= unsigned(m_n))
            return;
        uint16_t *at = m_pixels + X * m_strideX + Y * m_strideY;
        if (rightMatches && unsigned(X + 1) < unsigned(m_n))
            at[m_strideX] = p;
        if (unsigned(X) < unsigned(m_n))
            *at = p;
    }

    void finish(QImage &image)
    {
        if (m_byColumns)
            transpose16(m_columns.data(), m_n, rasterRow(image, 0), image.bytesPerLine() / 2, m_n);
    }

private:
    int m_n;
    bool m_byColumns;
    std::vector<uint16_t> m_columns;
    uint16_t *m_pixels = nullptr;
    ptrdiff_t m_strideX = 1;
    ptrdiff_t m_strideY = 1;
};

// The walk over the source: x outer, y inner, every ink pixel plotted at each turn whose draw
// passes (all of them without a trail).
template <bool Trail, typename Draw>
void walk(const std::vector<uint16_t> &source, int n, const std::vector<Turn> &turns,
          const std::vector<int> &thresholds, Destination &dest, Draw draw, ProgressCounter &counter)
{
    const int c = n / 2;
    const size_t m = turns.size();
    // (y − c)·C and (y − c)·S for every row and turn; the same products the formula forms.
    std::vector<double> rowCos(size_t(n) * m), rowSin(size_t(n) * m);
    for (int y = 0; y < n; ++y)
        for (size_t i = 0; i < m; ++i) {
            rowCos[size_t(y) * m + i] = (y - c) * turns[i].cos;
            rowSin[size_t(y) * m + i] = (y - c) * turns[i].sin;
        }
    std::vector<double> colCos(m), colSin(m);
    for (int x = 0; x < n; ++x) {
        for (size_t i = 0; i < m; ++i) {
            colCos[i] = (x - c) * turns[i].cos;
            colSin[i] = (x - c) * turns[i].sin;
        }
        const uint16_t *column = source.data() + size_t(x) * size_t(n);
        const uint16_t *right = x + 1 < n ? column + n : nullptr;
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
            const double *yCos = &rowCos[size_t(y) * m], *ySin = &rowSin[size_t(y) * m];
            // X = round((x − c)·C − (y − c)·S) + c, Y = round((y − c)·C + (x − c)·S) + c.
            auto plotTurn = [&](size_t i) {
                const int X = nearestPixel(colCos[i] - ySin[i]) + c;
                const int Y = nearestPixel(yCos[i] + colSin[i]) + c;
                dest.plot(rightMatches, X, Y, p);
            };
            if (!Trail) {
                plotTurn(0);
                continue;
            }
            // Which turns this pixel's numbers pass, as bits (no branch per random choice),
            // then the plots in turn order.
            const int *numbers = draw();
            for (size_t base = 0; base < m; base += 64) {
                const size_t count = std::min<size_t>(64, m - base);
                uint64_t taken = 0;
                for (size_t j = 0; j < count; ++j)
                    taken |= uint64_t(numbers[base + j] < thresholds[base + j]) << j;
                while (taken) {
                    plotTurn(base + size_t(std::countr_zero(taken)));
                    taken &= taken - 1;
                }
            }
        }
        counter.advance(n);
    }
}

} // namespace

void rotateRaster(QImage &image, int degrees, bool trail, RandomSource &random, const ProgressCallback &progress)
{
    degrees = std::clamp(degrees, -MaxRotationDegrees, MaxRotationDegrees);
    if (degrees == 0 || image.isNull())
        return;
    ensureRasterFormat(image);
    const int n = std::min(image.width(), image.height());
    // The source is read down its columns (x outer, y inner: later pixels overwrite earlier
    // ones in that order), so it is copied with columns as rows.
    std::vector<uint16_t> source(size_t(n) * size_t(n));
    transpose16(rasterRow(std::as_const(image), 0), std::as_const(image).bytesPerLine() / 2, source.data(), n, n);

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
    Destination dest(image, n, mostlyDown > 0);

    // The trail draws one number per ink pixel and degree, in the order of the walk; they are
    // drawn in batches, exactly as many as are used.
    int64_t drawsLeft = 0;
    if (trail)
        for (uint16_t p : source)
            drawsLeft += p != RasterWhite ? steps : 0;
    std::vector<int> draws;
    size_t nextDraw = 0;
    // The next `steps` numbers, one ink pixel's worth.
    auto draw = [&]() -> const int * {
        if (draws.size() - nextDraw < size_t(steps)) {
            const size_t kept = draws.size() - nextDraw;
            std::copy(draws.begin() + ptrdiff_t(nextDraw), draws.end(), draws.begin());
            const size_t more = size_t(std::min<int64_t>(drawsLeft, std::max(1 << 14, steps)));
            draws.resize(kept + more);
            random.randomMany(1000, std::span<int>(draws).subspan(kept));
            drawsLeft -= int64_t(more);
            nextDraw = 0;
        }
        const int *numbers = draws.data() + nextDraw;
        nextDraw += size_t(steps);
        return numbers;
    };

    ProgressCounter counter(progress, QStringLiteral("Поворот печати: "), (long long)n * n);
    if (trail)
        walk<true>(source, n, turns, thresholds, dest, draw, counter);
    else
        walk<false>(source, n, turns, thresholds, dest, draw, counter);
    dest.finish(image);
}

} // namespace velunor
