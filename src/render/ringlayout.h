#pragma once
// Laying one ring line along the outline: the top text forwards over the upper part of the
// contour, tops outwards; the bottom text backwards under the lower part, turned half a turn so
// that it too reads left to right. Round outlines share the sampled contour between the texts;
// polygonal ones chain their sides, or give each text whole sides ("Разбиение по сторонам").
//
// Where the quantities sit, for a round outline (a polygon's text contour is its sides chained,
// and with "Разбиение по сторонам" each side is a contour of its own):
//
//                    outline (ring offset 0)
//            .-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-.
//          /   ↓ "Отступ сверху"                    \    indents in mm
//         /   Т Е К С Т   (top run, start → end)     \     the ring line: the outline moved in
//        |   . . . . . . . . . . . . . . . . . . .   |    by ringOffsetMm, sampled 0 … L;
//        |   .     ring line, sample L/2 on top    .   |    every ring line laid moves it in
//        |   .                                     .   |    by its text height and indents
//        |   . sample 0 at the bottom              .   |
//         \   . . . . . . . . . . . . . . . . . .   /
//          \   Т Е К С Т  (bottom run, flipped)    /
//            `-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-'
//
//   glyph i of a run sits on sample start + (its centre along the run) × (end − start) / (the
//   run's advance), moved by "Смещение в %" × L / 100 and taken round the contour modulo L;
//   its angle is the sample's tangent, a half turn more for the bottom run.
//   RingStyle::position: 0 — the letters stand outward from the ring line (the offset grows by
//   their height before laying), 1 — inward (after), 2 — centred on it (half each).

#include <cstdint>

namespace velunor {

struct RenderContext;

// How the glyphs of one ring line are set: where they stand on the ring line (0 outside,
// 1 inside, 2 centred), white on an ink band ("Инверсия"), and their width and height in
// percent of the font's.
struct RingStyle {
    uint8_t position = 0;
    bool white = false;
    int32_t widthPercent = 100;
    int32_t heightPercent = 100;
};

// The stretch of contour samples one run is laid on: from start towards end (either may lie
// outside 0..L and is taken round the contour), of contourLength mm. fillSpan: the run is
// spread to fill the stretch exactly (two texts share the ring); otherwise the stretch is a
// closed loop and the run is centred on its middle.
struct RunSpan {
    int64_t start = 0;
    int64_t end = 0;
    double contourLength = 0;
    bool fillSpan = false;
};

// Lays ctx.topGlyphs and ctx.bottomGlyphs as ring line ctx.working.ringLineCursor at the ring
// offset and advances the offset by the height of the ring's text.
void layRingLine(RenderContext &ctx, const RingStyle &style);

// Places ctx.runGlyphs on the samples of span.
void placeRun(RenderContext &ctx, const RingStyle &style, const RunSpan &span);

} // namespace velunor
