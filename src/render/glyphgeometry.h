#pragma once
// The arithmetic of placing one glyph: cell sizes in pixels, the offset from the anchor pixel to
// the glyph's reference point (the top-left corner of its cell), the escapement and the drift
// compensation. Pure functions, so the rules can be checked without a font.
//
// Angles are radians counter-clockwise as seen on the picture (0 = upright, π/2 = reading
// upwards); pixel coordinates grow right and down. Products and trigonometry are evaluated in
// long double (x87 extended) before each rounding, halves rounding to even.

#include <cstdint>

namespace velunor {

// Where and how one glyph goes: the arguments putchar takes besides the glyph record.
struct GlyphPlacement {
    uint8_t position = 0; // 0 middle of bottom edge, 1 middle of top edge, 2 centre, other: top-left
    double angle = 0.0;   // glyph angle before flipping, radians
    int32_t widthPercent = 100;
    int32_t heightPercent = 100;
    int32_t x = 0; // anchor pixel in the target picture
    int32_t y = 0;
    bool flip = false;  // bottom text: turned by half a turn
    bool white = false; // inverted ring: draw in white
    int32_t sizePx = 0; // scale size of the target picture
};

// Pixel sizes of a glyph cell. textWidth/textHeight are the glyph's extent on the measuring
// canvas; only their ratio matters.
struct GlyphCellSize {
    int32_t h0 = 0; // unscaled cell height
    int32_t w0 = 0; // unscaled width
    int32_t w = 0;  // width after widthPercent
    int32_t h = 0;  // height after heightPercent
};
GlyphCellSize glyphCellSize(int32_t sizePx, int32_t sealSizeMm, double sizeMm, int32_t textWidth, int32_t textHeight,
                            int32_t widthPercent, int32_t heightPercent);

struct PixelOffset {
    int32_t dx = 0;
    int32_t dy = 0;
    bool operator==(const PixelOffset &) const = default;
};

// Offset from the anchor to the reference point for alignment `position` at angle theta.
PixelOffset glyphAlignmentOffset(int position, long double theta, int32_t w, int32_t h);

// Offset that moves the reference point against the drift, along the glyph's upward direction.
PixelOffset driftCompensation(long double theta, int32_t h, double driftRatio);

// Round(theta × 1800 ÷ π): the angle in tenths of a degree.
int32_t glyphEscapement(long double theta);

// Exact multiples of 90° are drawn 0.1° lower (e − 1), like the drift calibration's drawing.
int32_t nudgedEscapement(int32_t escapement);

// Everything putchar works out before drawing.
struct GlyphLayout {
    double angle = 0.0; // after flipping
    int position = 0;   // after flipping
    GlyphCellSize cell;
    PixelOffset alignment;
    int32_t escapement = 0; // before the nudge
    int32_t xr = 0;         // reference point, drift compensated
    int32_t yr = 0;
};
GlyphLayout layoutGlyph(const GlyphPlacement &placement, int32_t sealSizeMm, double sizeMm, int32_t textWidth,
                        int32_t textHeight, double driftRatio);

} // namespace velunor
