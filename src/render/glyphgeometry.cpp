#include "render/glyphgeometry.h"

#include "geometry/units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velunor {

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

int32_t clampToInt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

GlyphCellSize glyphCellSize(int32_t sizePx, int32_t sealSizeMm, double sizeMm, int32_t textWidth, int32_t textHeight,
                            int32_t widthPercent, int32_t heightPercent)
{
    GlyphCellSize s;
    if (sealSizeMm == 0)
        return s;
    const long double scaled = static_cast<long double>(sizePx) / sealSizeMm * sizeMm;
    s.h0 = roundHalfEven(scaled);
    s.w0 = textHeight != 0 ? roundHalfEven(textWidth * scaled / textHeight) : 0;
    // Truncating division, as "div"; 64 bits so that a large percentage cannot overflow.
    s.w = clampToInt32(int64_t(s.w0) * widthPercent / 100);
    s.h = clampToInt32(int64_t(s.h0) * heightPercent / 100);
    return s;
}

// Signs go inside the rounding: a value saturated to INT32_MIN has no negative.
PixelOffset glyphAlignmentOffset(int position, long double theta, int32_t w, int32_t h)
{
    const long double up = theta + Pi / 2;
    switch (position) {
    case 0:
        return {roundHalfEven(std::cos(up) * h - std::cos(theta) * w / 2),
                roundHalfEven(-(std::sin(up) * h - std::sin(theta) * w / 2))};
    case 1:
        return {roundHalfEven(-std::cos(theta) * w / 2), roundHalfEven(std::sin(theta) * w / 2)};
    case 2:
        return {roundHalfEven(std::cos(up) * h / 2 - std::cos(theta) * w / 2),
                roundHalfEven(-(std::sin(up) * h / 2 - std::sin(theta) * w / 2))};
    default:
        return {0, 0};
    }
}

PixelOffset driftCompensation(long double theta, int32_t h, double driftRatio)
{
    const long double up = theta + Pi / 2;
    return {roundHalfEven(std::cos(up) * h * driftRatio), roundHalfEven(-std::sin(up) * h * driftRatio)};
}

int32_t glyphEscapement(long double theta)
{
    return roundHalfEven(theta * 1800 / Pi);
}

int32_t nudgedEscapement(int32_t escapement)
{
    return escapement % 900 == 0 ? escapement - 1 : escapement;
}

GlyphLayout layoutGlyph(const GlyphPlacement &placement, int32_t sealSizeMm, double sizeMm, int32_t textWidth,
                        int32_t textHeight, double driftRatio)
{
    GlyphLayout g;
    g.angle = placement.angle;
    g.position = placement.position;
    if (placement.flip) {
        // The angle is a double variable: the turned angle is stored back at double precision.
        g.angle = static_cast<double>(g.angle + Pi);
        if (g.position == 0)
            g.position = 1;
        else if (g.position == 1)
            g.position = 0;
    }
    const long double theta = g.angle;
    g.cell = glyphCellSize(placement.sizePx, sealSizeMm, sizeMm, textWidth, textHeight, placement.widthPercent,
                           placement.heightPercent);
    g.alignment = glyphAlignmentOffset(g.position, theta, g.cell.w, g.cell.h);
    g.escapement = glyphEscapement(theta);
    const PixelOffset drift = driftCompensation(theta, g.cell.h, driftRatio);
    g.xr = clampToInt32(int64_t(placement.x) + g.alignment.dx + drift.dx);
    g.yr = clampToInt32(int64_t(placement.y) + g.alignment.dy + drift.dy);
    return g;
}

} // namespace velunor
