#pragma once
// Ink of a picture as smooth outlines (potrace), for the vector files: a traced outline is one
// closed curve per edge of the ink, where pixel rows or cells would leave stairs and shared
// edges that a cutter follows twice.
//
// Paths are filled with the odd-even rule (holes are outlines of their own inside the ink);
// every subpath is closed. Any writer (PDF, SVG, DXF) takes them as they are.

#include <QImage>
#include <QPainterPath>
#include <QRectF>

namespace velunor {

struct TraceSettings {
    // Corner threshold: below 1.0 (potrace's default) so that the points of stars and the
    // corners of letters in emblems stay sharp, while round shapes still become curves.
    double alphamax = 0.8;
    // Joining curves into longer ones, within a fifth of a pixel of the traced shape.
    bool optimise = true;
    double tolerance = 0.2;
    // Specks up to this many pixels are dropped. None by default: what the raster shows the
    // file shows.
    int speckArea = 0;
};

// The outlines of the ink of mask (every pixel that is not pure white, alpha ignored) in the
// mask's pixel units: pixel (x, y) covers [x, x + 1) × [y, y + 1). Empty for a null mask or one
// without ink.
QPainterPath traceInk(const QImage &mask, const TraceSettings &settings = {});

// The ink of mask as the raster stretches it into dest (grid pixels), traced and placed there.
// An enlarged mask is traced at its own resolution, as its pixel stairs are the drawing's
// resolution rather than the shape, and tracing them at the enlarged size would keep them as
// steps; a shrunk one is traced at dest's size after the same shrinking the raster does (a
// pixel is ink when any pixel it covers is), so details the raster loses are lost in the file
// too. A negative width or height of dest mirrors the picture.
QPainterPath tracePlaced(const QImage &mask, const QRectF &dest, const TraceSettings &settings = {});

// A shape made of many small cells (a band of pictures bent round the outline, one picture pixel
// about cellPx target pixels across) drawn on a grid of cellPx-sized pixels, where a grid pixel
// is ink when the shape covers half of it, then traced and put back in target pixels. On that
// grid the picture's stairs are one pixel high, which tracing smooths, where the cells' own
// outline would keep every stair and every cell edge.
QPainterPath traceFilled(const QPainterPath &shape, double cellPx, const TraceSettings &settings = {});

} // namespace velunor
