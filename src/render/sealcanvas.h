#pragma once
// What the composition draws on. The layout code (strokes, text, pictures) makes the same calls
// whether the seal becomes a raster of pixels (RasterSealCanvas) or a drawing of vector paths
// for PDF and SVG (VectorCanvas), so there is one layout for both.
//
// Coordinates are pixels of the target's grid; colours are 0x00BBGGRR. Later drawing covers
// earlier drawing, and white is paper: on a vector canvas it removes ink rather than adding
// white shapes.

#include "render/rastercanvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <span>

class QPainterPath;
class QTransform;

namespace velunor {

class SealCanvas {
public:
    virtual ~SealCanvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setPenColour(uint32_t bgr) = 0;
    virtual void setBrushColour(uint32_t bgr) = 0;
    void setColour(uint32_t bgr)
    {
        setPenColour(bgr);
        setBrushColour(bgr);
    }

    // The whole target in one colour.
    virtual void fill(uint32_t bgr) = 0;
    // Filled polygon with its one-pixel outline in the pen colour (see RasterCanvas).
    virtual void polygon(std::span<const QPoint> points) = 0;
    void quad(QPoint p0, QPoint p1, QPoint p2, QPoint p3)
    {
        const QPoint pts[4] = {p0, p1, p2, p3};
        polygon(pts);
    }
    // Filled ellipse in the box [left, right) × [top, bottom) in the brush colour.
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // A picture stretched into dest with a raster operation. The composition uses AND with a
    // coloured picture on white: its non-white pixels are ink.
    virtual void stretch(const QImage &source, const QRect &dest, RasterOp op) = 0;
    // A black-on-white ink mask stretched into dest with its ink in colour bgr, ANDed onto the
    // seal (a centre picture). A null mask draws nothing.
    virtual void stretchInk(const QImage &mask, const QRect &dest, uint32_t bgr) = 0;
    // A glyph: the outline, mapped by transform into the target, filled without anti-aliasing.
    virtual void glyph(const QPainterPath &outline, const QTransform &transform, uint32_t bgr) = 0;
    // The closing sub-picture step: the seal so far becomes the seal ANDed with picture
    // stretched into dest, so the picture shows wherever the seal is paper.
    virtual void underlay(const QImage &picture, const QRect &dest) = 0;
    // The polygons drawn until endPictureBand() are the cells of a band of pictures, a picture
    // pixel about cellPx target pixels across: a vector canvas traces them as one picture.
    virtual void beginPictureBand(double cellPx) { (void)cellPx; }
    virtual void endPictureBand() {}
    // Ends glyph drawing; the target is complete.
    virtual void finish() {}
};

} // namespace velunor
