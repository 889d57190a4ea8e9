#include "raster/rotation.h"

#include "raster/progresscounter.h"
#include "raster/rasterpixels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

// Destination of source pixel (dx, dy) relative to the centre c; halves round to even.
inline void mapPoint(const Turn &t, int dx, int dy, int c, int &X, int &Y)
{
    X = int(std::nearbyint(dx * t.cos - dy * t.sin)) + c;
    Y = int(std::nearbyint(dy * t.cos + dx * t.sin)) + c;
}

// Plots ink p of source pixel (x, y) at (X, Y); when the source's right neighbour has the same
// colour the destination's right neighbour gets it too, which closes most one-pixel gaps.
inline void plot(QImage &dest, int n, bool rightMatches, int X, int Y, uint16_t p)
{
    if (Y < 0 || Y >= n)
        return;
    uint16_t *row = rasterRow(dest, Y);
    if (rightMatches && X + 1 >= 0 && X + 1 < n)
        row[X + 1] = p;
    if (X >= 0 && X < n)
        row[X] = p;
}

} // namespace

void rotateRaster(QImage &image, int degrees, bool trail, RandomSource &random, const ProgressCallback &progress)
{
    degrees = std::clamp(degrees, -MaxRotationDegrees, MaxRotationDegrees);
    if (degrees == 0 || image.isNull())
        return;
    ensureRasterFormat(image);
    const int n = std::min(image.width(), image.height());
    const int c = n / 2;
    const QImage source = image.copy();
    image.fill(Qt::white);

    // One table entry per whole degree of the trail, index k − 1 (or −k − 1 for a negative angle).
    const int steps = trail ? std::abs(degrees) : 1;
    const int sign = degrees > 0 ? 1 : -1;
    std::vector<Turn> turns;
    std::vector<double> thresholds;
    for (int i = 1; i <= steps; ++i) {
        const int k = trail ? sign * i : degrees;
        turns.push_back(turnFor(k));
        const double f = double(k) / degrees;
        thresholds.push_back(1000.0 * f * f * f * f);
    }

    ProgressCounter counter(progress, QStringLiteral("Поворот печати: "), (long long)n * n);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y, counter.advance()) {
            const uint16_t *row = rasterRow(source, y);
            const uint16_t p = row[x];
            if (p == RasterWhite)
                continue;
            const bool rightMatches = x + 1 < n && row[x + 1] == p;
            int X = 0, Y = 0;
            if (!trail) {
                mapPoint(turns[0], x - c, y - c, c, X, Y);
                plot(image, n, rightMatches, X, Y, p);
                continue;
            }
            for (int i = 0; i < steps; ++i) {
                if (random.random(1000) < thresholds[size_t(i)]) {
                    mapPoint(turns[size_t(i)], x - c, y - c, c, X, Y);
                    plot(image, n, rightMatches, X, Y, p);
                }
            }
        }
    }
}

} // namespace velunor
