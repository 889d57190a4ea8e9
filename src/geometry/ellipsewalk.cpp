#include "geometry/ellipsewalk.h"

#include "geometry/contour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velunor {

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
// Limit that keeps a damaged design from running for hours; real seals stay far below it.
constexpr int64_t MaxEllipseWalkSteps = 4'000'000;

} // namespace

AngleStepper::AngleStepper(double step) : m_cosStep(std::cos(step)), m_sinStep(std::sin(step))
{
}

double sampleRoundContour(double a, double b, double R, std::vector<ContourSample> &samples)
{
    const double step = double(Pi * a * b / 20000);
    samples.clear();

    double mx = 0, my = b - R; // remembered point M
    double px = mx, py = my;   // previous point
    double acc = 0, length = 0;
    const double twoPi = double(2 * Pi);
    // cos(φ + π/2) = −sin φ and sin(φ + π/2) = cos φ.
    constexpr double dPhi = 0.0001;
    AngleStepper angle(dPhi);
    for (double phi = 0; phi < twoPi; phi += dPhi) {
        const double x = -angle.sin() * (a - R);
        const double y = angle.cos() * (b - R);
        const double dx = x - px, dy = y - py;
        acc += std::sqrt(dx * dx + dy * dy);
        if (acc >= step) {
            length += acc;
            acc = 0;
            samples.push_back({0, mx, my});
            mx = px;
            my = py;
        }
        px = x;
        py = y;
        angle.advance();
    }
    length += acc;

    const size_t n = samples.size();
    for (size_t k = 0; k < n; ++k) {
        const ContourSample &prev = samples[(k + n - 1) % n];
        const ContourSample &next = samples[(k + 1) % n];
        samples[k].angle = geta(prev.x, prev.y, next.x, next.y);
    }
    return length;
}

int64_t sampleEllipseArc(long double a, long double b, int32_t sizePx, int32_t sealSizeMm, std::vector<double> &samples)
{
    constexpr long double twoPi = 2 * Pi;

    // Perimeter estimate in 0.01-radian steps.
    long double perimeter = 0;
    {
        long double px = a, py = 0;
        for (long double t = 0.01L; t < twoPi + 0.01L; t += 0.01L) {
            const long double x = a * std::cos(t), y = b * std::sin(t);
            perimeter += std::hypot(x - px, y - py);
            px = x;
            py = y;
        }
    }
    samples.clear();
    if (!(perimeter > 0) || !std::isfinite(double(perimeter)))
        return 0;
    long double delta = twoPi / perimeter / 100;
    delta = std::max(delta, (twoPi + delta) / MaxEllipseWalkSteps);

    // One sample per pixel of arc; entries 0 and count + 2 wrap round for the normals.
    samples.assign(2, 0.0);
    int64_t count = 0;
    {
        long double acc = 0, px = a, py = 0;
        AngleStepper angle{double(delta)};
        angle.advance();
        for (long double t = delta; t < twoPi + delta; t += delta) {
            const long double x = a * angle.cos(), y = b * angle.sin();
            const long double dx = x - px, dy = y - py;
            acc += std::sqrt(dx * dx + dy * dy);
            px = x;
            py = y;
            angle.advance();
            if ((long double)sizePx * acc / sealSizeMm >= 1) {
                acc = 0;
                ++count;
                samples.push_back(double(t));
            }
        }
    }
    ++count;
    samples.push_back(0.0); // entry count + 1 closes the loop
    samples[0] = samples[size_t(count)];
    const double second = samples[2];
    samples.push_back(second); // entry count + 2
    return count;
}

} // namespace velunor
