#include "output/rasterresolution.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velunor {

int32_t dotsPerMetre(int pixels, double sizeMm)
{
    if (!(sizeMm > 0) || pixels <= 0)
        return 0;
    const double v = std::round(pixels * 1000.0 / sizeMm);
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(v);
}

JfifDensity jfifDensity(int pixels, double sizeMm)
{
    if (!(sizeMm > 0) || pixels <= 0)
        return {};
    const double perCm = pixels * 10.0 / sizeMm;
    const double perInch = pixels * 25.4 / sizeMm;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9 && v >= 1 && v <= 65535; };
    if (whole(perCm))
        return {2, uint16_t(std::lround(perCm)), uint16_t(std::lround(perCm))};
    const uint16_t dpi = uint16_t(std::clamp<long>(std::lround(perInch), 1, 65535));
    return {1, dpi, dpi};
}

void setTrueSize(QImage &image, double sizeMm)
{
    const int32_t x = dotsPerMetre(image.width(), sizeMm);
    const int32_t y = dotsPerMetre(image.height(), sizeMm);
    if (x > 0 && y > 0) {
        image.setDotsPerMeterX(x);
        image.setDotsPerMeterY(y);
    }
}

} // namespace velunor
