#include "geometry/sidesamples.h"

#include "geometry/contour.h"

#include <cmath>
#include <numbers>

namespace velunor {

namespace {
constexpr long double Pi = std::numbers::pi_v<long double>;
} // namespace

double sideLength(const OutlineNode &side)
{
    return double(std::hypot((long double)side.x2Mm - side.x1Mm, (long double)side.y2Mm - side.y1Mm));
}

void sampleSide(std::vector<ContourSample> &samples, const OutlineNode &side, bool reversed, size_t cap)
{
    const double len = sideLength(side);
    if (!(len > 0) || !std::isfinite(len))
        return;
    const PointMm inward = getp(side.x1Mm, side.y1Mm, side.x2Mm, side.y2Mm, 1.0);
    const double angle = double(geta(side.x1Mm, side.y1Mm, inward.x, inward.y) + Pi / 2);
    double u = 0.01;
    do {
        const double along = reversed ? len - u : u;
        samples.push_back({angle, side.x1Mm + (side.x2Mm - side.x1Mm) * along / len,
                           side.y1Mm + (side.y2Mm - side.y1Mm) * along / len});
        u += 0.01;
    } while (u < len && samples.size() < cap);
}

} // namespace velunor
