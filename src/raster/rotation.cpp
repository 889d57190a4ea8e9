#include "raster/rotation.h"

#include "raster/inkbits.h"
#include "raster/rasterpixels.h"
#include "raster/rotationbits.h"
#include "raster/rotationpixels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace velunor {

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
    std::vector<rotation::Turn> turns;
    std::vector<int> thresholds; // r < 1000 · (k / A)⁴, for whole r
    for (int i = 1; i <= steps; ++i) {
        const int k = trail ? sign * i : degrees;
        turns.push_back(rotation::turnFor(k));
        const double f = double(k) / degrees;
        thresholds.push_back(int(std::ceil(1000.0 * f * f * f * f)));
    }
    ProgressCounter counter(progress, QStringLiteral("Поворот печати: "), (long long)n * n);
    // Seals have one ink colour or a few: then the ink and its colour numbers are bits, which stay
    // in the processor's cache where the pixels would not.
    const std::optional<InkColours> source = inkColoursOf(std::as_const(image), n);
    if (source && (!trail || rotation::inkTrailOnBits(*source))) {
        rotation::turnInk(*source, turns, thresholds, trail, random, counter, image);
        return;
    }
    rotation::turnPixels(image, turns, thresholds, trail, random, counter);
}

} // namespace velunor
