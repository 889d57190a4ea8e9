#include "raster/correction.h"

#include "raster/progresscounter.h"
#include "raster/rasterpixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velunor {

namespace {

// c + round(√u × (target − c) / 100) with u from 0..9999: a fraction in [0, 1) that favours
// values near 1, so the ends crowd toward the target.
int pulled(int c, int target, RandomSource &random)
{
    const double u = std::sqrt(double(random.random(10000)));
    return c + int(std::nearbyint(u * double(target - c) / 100.0));
}

// Integer line from (a1, b1) to (a2, b2) where a changes at least as much as b: one point per a
// from the lower a to the higher, both ends included.
template <class Visit> void walkAlongMajorAxis(int a1, int b1, int a2, int b2, Visit &&visit)
{
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const int d = a2 - a1, e = std::abs(b2 - b1), step = b2 > b1 ? 1 : -1;
    int error = 2 * e - d, b = b1;
    for (int a = a1; a <= a2; ++a) {
        visit(a, b);
        if (error >= 0) {
            b += step;
            error += 2 * (e - d);
        } else {
            error += 2 * e;
        }
    }
}

} // namespace

std::optional<QPoint> correctionEndpoint(QPoint target, int width, int height, RandomSource &random)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const int maxX = width - 1, maxY = height - 1;
    // Top, bottom, left, right; an edge the target lies on is never used.
    const bool allowed[4] = {target.y() != 0, target.y() != maxY, target.x() != 0, target.x() != maxX};
    if (!std::any_of(std::begin(allowed), std::end(allowed), [](bool b) { return b; }))
        return std::nullopt;
    int side = 0;
    do {
        side = random.random(40) / 10;
    } while (!allowed[side]);
    int x = 0, y = 0;
    switch (side) {
    case 0:
        x = random.random(maxX + 1);
        y = 0;
        break;
    case 1:
        x = random.random(maxX + 1);
        y = maxY;
        break;
    case 2:
        x = 0;
        y = random.random(maxY + 1);
        break;
    default:
        x = maxX;
        y = random.random(maxY + 1);
        break;
    }
    x = pulled(x, target.x(), random);
    y = pulled(y, target.y(), random);
    return QPoint(x, y);
}

void lineit2(QImage &image, QPoint p1, QPoint p2, int smear)
{
    if (image.isNull())
        return;
    ensureRasterFormat(image);
    const int maxX = image.width() - 1, maxY = image.height() - 1;
    int x1 = std::clamp(p1.x(), 0, maxX), y1 = std::clamp(p1.y(), 0, maxY);
    int x2 = std::clamp(p2.x(), 0, maxX), y2 = std::clamp(p2.y(), 0, maxY);
    smear = std::clamp(smear, MinSmearLength, MaxSmearLength);

    uint16_t prev = RasterWhite;
    uint16_t ink = RasterWhite;
    int run = 0;
    // The pixels are reached through one pointer taken once per line, not a row look-up each.
    uint16_t *pixels = rasterRow(image, 0);
    const ptrdiff_t stride = image.bytesPerLine() / 2;
    auto visit = [&](int x, int y) {
        uint16_t &pixel = pixels[y * stride + x];
        const uint16_t cur = pixel;
        if (cur == RasterWhite && prev != RasterWhite) {
            // Just left ink: drag its colour on.
            ink = prev;
            run = smear;
        }
        if (run > 0)
            pixel = ink;
        --run;
        prev = cur;
    };

    // One walk along the longer axis; a steep line walks y and hands the points back as (x, y).
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        walkAlongMajorAxis(y1, x1, y2, x2, [&visit](int y, int x) { visit(x, y); });
    else
        walkAlongMajorAxis(x1, y1, x2, y2, visit);
}

void scratchLine(QImage &image, QPoint p1, QPoint p2)
{
    if (image.isNull())
        return;
    ensureRasterFormat(image);
    const int w = image.width(), h = image.height();
    int x = p1.x(), y = p1.y();
    const int dx = std::abs(p2.x() - x), dy = -std::abs(p2.y() - y);
    const int sx = p2.x() > x ? 1 : -1, sy = p2.y() > y ? 1 : -1;
    int error = dx + dy;
    uint16_t *pixels = rasterRow(image, 0);
    const ptrdiff_t stride = image.bytesPerLine() / 2;
    // The end point is not painted, as with an ordinary line-to.
    while (x != p2.x() || y != p2.y()) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            pixels[y * stride + x] = RasterWhite;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void correctionLine(QImage &image, QPoint target, bool blur, int smear, RandomSource &random)
{
    const std::optional<QPoint> p1 = correctionEndpoint(target, image.width(), image.height(), random);
    if (!p1)
        return;
    const std::optional<QPoint> p2 = correctionEndpoint(target, image.width(), image.height(), random);
    if (blur)
        lineit2(image, *p1, *p2, smear);
    else
        scratchLine(image, *p1, *p2);
}

void correction(QImage &image, QPoint target, const CorrectionParams &params, RandomSource &random,
                const ProgressCallback &progress)
{
    if (image.isNull())
        return;
    const int n = std::clamp(params.lines, MinCorrectionLines, MaxCorrectionLines);
    ProgressCounter counter(progress, params.blur ? QStringLiteral("Размытие: ") : QStringLiteral("Неточность: "), n);
    for (int i = 1; i <= n; ++i) {
        correctionLine(image, target, params.blur, params.smear, random);
        counter.advance();
    }
}

std::pair<QPoint, QPoint> autoCorrection(QImage &image, int lines, int smear, RandomSource &random,
                                         const ProgressCallback &progress)
{
    int b = 1, a = 1;
    while (b == 1 && a == 1) {
        b = random.random(3);
        a = random.random(3);
    }
    const int w = image.width(), h = image.height();
    const QPoint first(b * w / 2, a * h / 2);
    const QPoint second((2 - b) * w / 2, (2 - a) * h / 2);
    correction(image, first, {true, lines, smear}, random, progress);
    correction(image, second, {false, lines, smear}, random, progress);
    return {first, second};
}

} // namespace velunor
