#pragma once
// The seal canvas of a raster: shapes through RasterCanvas's exact pixel rules, glyphs through
// a QPainter open on the same picture, without anti-aliasing.

#include "render/rastercanvas.h"
#include "render/sealcanvas.h"

#include <QPainter>
#include <memory>

namespace velunor {

class RasterSealCanvas final : public SealCanvas {
public:
    // Draws through canvas, which must outlive this.
    explicit RasterSealCanvas(RasterCanvas &canvas);
    ~RasterSealCanvas() override;

    RasterCanvas &raster() { return m_canvas; }

    int width() const override { return m_canvas.width(); }
    int height() const override { return m_canvas.height(); }
    void setPenColour(uint32_t bgr) override { m_canvas.setPenColour(bgr); }
    void setBrushColour(uint32_t bgr) override { m_canvas.setBrushColour(bgr); }
    void fill(uint32_t bgr) override { m_canvas.fill(bgr); }
    void polygon(std::span<const QPoint> points) override { m_canvas.polygon(points); }
    void ellipse(int left, int top, int right, int bottom) override { m_canvas.ellipse(left, top, right, bottom); }
    void stretch(const QImage &source, const QRect &dest, RasterOp op) override { m_canvas.stretch(source, dest, op); }
    void stretchInk(const QImage &mask, const QRect &dest, uint32_t bgr) override
    {
        m_canvas.stretchInk(mask, dest, bgr);
    }
    void glyph(const QPainterPath &outline, const QTransform &transform, uint32_t bgr) override;
    void underlay(const QImage &picture, const QRect &dest) override;
    void finish() override;

private:
    RasterCanvas &m_canvas;
    // Opened on first glyph; QPainter writes straight into the picture, so shapes and glyphs
    // may alternate while it is open.
    std::unique_ptr<QPainter> m_painter;
};

} // namespace velunor
