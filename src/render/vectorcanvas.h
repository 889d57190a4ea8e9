#pragma once
// The seal canvas of PDF and SVG export: records what the composition draws as vector shapes.
//
// - Polygons (strokes on polygonal outlines, picture bands) gather until something else is
//   drawn and are then joined into the outlines of their union (CellMerger). They are shifted
//   by half a pixel, as the raster's one-pixel outline makes a polygon reach half a pixel
//   further right and down than its corners. The cells of a band of pictures are then traced
//   on a grid of the picture's pixels (traceFilled), so the band's pictures are smooth curves.
// - Ellipses and glyphs keep their curves.
// - Ink masks (centre pictures) are traced into curves (tracePlaced).
// - Coloured pictures stretched with AND become rectangles of their non-white pixels, rows of
//   equal runs joined into one rectangle.
// - White is paper: a white shape cuts itself out of the ink drawn before it, so the file has
//   no white areas to cover what lies under the seal (engravers and cutters take every filled
//   shape as ink). The cuts into one ink shape are gathered and made together when drawing ends.

#include "render/cellmerger.h"
#include "render/sealcanvas.h"
#include "render/vectordrawing.h"
#include "render/windingindex.h"

namespace velunor {

class VectorCanvas final : public SealCanvas {
public:
    // A grid of width × height pixels.
    VectorCanvas(int width, int height);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void setPenColour(uint32_t bgr) override { m_pen = bgr & 0xFFFFFF; }
    void setBrushColour(uint32_t bgr) override { m_brush = bgr & 0xFFFFFF; }
    void fill(uint32_t bgr) override;
    void polygon(std::span<const QPoint> points) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void stretch(const QImage &source, const QRect &dest, RasterOp op) override;
    void stretchInk(const QImage &mask, const QRect &dest, uint32_t bgr) override;
    void glyph(const QPainterPath &outline, const QTransform &transform, uint32_t bgr) override;
    void underlay(const QImage &picture, const QRect &dest) override;
    void beginPictureBand(double cellPx) override;
    void endPictureBand() override;
    void finish() override;

    // The shapes drawn so far (after finish()).
    const VectorDrawing &drawing() const { return m_drawing; }
    VectorDrawing takeDrawing();

private:
    void flushPolygons();
    void addShape(uint32_t colour, QPainterPath path);
    // Beside each ink shape: what cutting paper out of it needs.
    struct InkState {
        QRectF bounds;
        QPainterPath base;                                  // the shape before the holes below
        WindingIndex winding;                               // of base, made when first asked
        std::vector<std::pair<QRectF, QPainterPath>> holes; // added as outlines running against it
        QPainterPath paper;                                 // to subtract when drawing ends
    };
    // The ink's winding (+1 or −1) round a piece of paper that can be added to it as a hole;
    // 0 when it must be cut instead.
    static int holeWinding(InkState &state, const QPainterPath &piece, const QRectF &bounds);
    void cutPaper();
    void dropEmptyShapes();

    int m_width;
    int m_height;
    uint32_t m_pen = 0;
    uint32_t m_brush = 0;
    VectorDrawing m_drawing;
    std::vector<InkState> m_ink; // beside m_drawing.shapes
    CellMerger m_polygons;
    uint32_t m_polygonColour = 0;
    double m_bandCellPx = 0; // inside a band of pictures when positive
};

} // namespace velunor
