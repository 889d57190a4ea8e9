#pragma once
// Contour strokes: bands that run round the seal parallel to the outline at an inward distance,
// made of solid lines (line 1, an interval, line 2) or of a repeated picture. The frame, the
// underline of each ring line, the inner outline line and the band behind an inverted ring line.

#include "document/records.h"
#include "geometry/contour.h"
#include "render/sealcanvas.h"

#include <QImage>
#include <QPoint>
#include <cstdint>

namespace velunor {

struct RenderContext;

struct StrokeArgs {
    const QImage *picture = nullptr; // band picture for picture bands
    int32_t pictureCount = 0;        // copies of the picture round the stroke
    double width1Mm = 0;             // line 1, or the picture band
    double width2Mm = 0;             // line 2 (solid lines only)
    double startMm = 0;              // distance from the outline to the stroke's outer edge
    double gapMm = 0;                // interval between line 1 and line 2
    uint32_t colour = 0;             // 0 means the ink colour
    bool fromPictures = false;
    StrokePictureParams record; // join ("Равномерность") and per-side flags
    bool noAdvance = false;     // leave RingOffset unchanged
};

// Draws one stroke, advances RingOffset and, for the frame (start 0), sets the stop distance.
void lineit(RenderContext &ctx, const StrokeArgs &args);

// Filled quadrilateral through four seal points (mm), around the centre pixel (cx, cy).
void poly(SealCanvas &canvas, int32_t cx, int32_t cy, int32_t sealSizeMm, PointMm p0, PointMm p1, PointMm p2,
          PointMm p3);

// Filled quadrilateral through four pixel points.
inline void poly2(SealCanvas &canvas, QPoint p0, QPoint p1, QPoint p2, QPoint p3)
{
    canvas.quad(p0, p1, p2, p3);
}

} // namespace velunor
