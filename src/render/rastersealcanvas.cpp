#include "render/rastersealcanvas.h"

#include "document/colourref.h"

#include <QPainterPath>
#include <QTransform>

namespace velunor {

RasterSealCanvas::RasterSealCanvas(RasterCanvas &canvas) : m_canvas(canvas)
{
}

RasterSealCanvas::~RasterSealCanvas()
{
    finish();
}

void RasterSealCanvas::glyph(const QPainterPath &outline, const QTransform &transform, uint32_t bgr)
{
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_canvas.image());
    QPainter &p = *m_painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(bgr));
    p.setWorldTransform(transform);
    p.drawPath(outline);
    p.restore();
}

void RasterSealCanvas::underlay(const QImage &picture, const QRect &dest)
{
    finish();
    const QImage composed = m_canvas.image().copy();
    m_canvas.fill(0xFFFFFF);
    m_canvas.stretch(picture, dest, RasterOp::And);
    m_canvas.stretch(composed, QRect(0, 0, m_canvas.width(), m_canvas.height()), RasterOp::And);
}

void RasterSealCanvas::finish()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

} // namespace velunor
