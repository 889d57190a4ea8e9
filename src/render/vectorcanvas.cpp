#include "render/vectorcanvas.h"

#include "render/picturetrace.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace velunor {

namespace {

constexpr uint32_t Paper = 0xFFFFFF;

// Polygon corners are pixel corners; the raster fills half a pixel further right and down.
const QPointF PolygonShift(0.5, 0.5);

int subpathCount(const QPainterPath &path)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).isMoveTo() ? 1 : 0;
    return n;
}

// Sign of the area a one-outline path encloses: which way round it runs.
bool runsPositive(const QPainterPath &path)
{
    const QPolygonF poly = path.toFillPolygon();
    double area = 0;
    for (qsizetype i = 0; i < poly.size(); ++i) {
        const QPointF &a = poly[i], &b = poly[(i + 1) % poly.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area > 0;
}

uint32_t bgrOf(QRgb c)
{
    return uint32_t(qRed(c)) | uint32_t(qGreen(c)) << 8 | uint32_t(qBlue(c)) << 16;
}

} // namespace

VectorCanvas::VectorCanvas(int width, int height) : m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
    m_drawing.size = QSizeF(m_width, m_height);
}

void VectorCanvas::fill(uint32_t bgr)
{
    m_polygons.takePath({});
    m_drawing.shapes.clear();
    m_drawing.underlays.clear();
    m_bounds.clear();
    if ((bgr & 0xFFFFFF) != Paper) {
        QPainterPath all;
        all.addRect(0, 0, m_width, m_height);
        addShape(bgr & 0xFFFFFF, all);
    }
}

void VectorCanvas::polygon(std::span<const QPoint> points)
{
    if (m_brush == Paper) {
        flushPolygons();
        QPolygonF shape;
        for (const QPoint &p : points)
            shape << QPointF(p) + PolygonShift;
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        addShape(Paper, path);
        return;
    }
    if (!m_polygons.empty() && m_polygonColour != m_brush)
        flushPolygons();
    m_polygonColour = m_brush;
    m_polygons.add(points);
}

void VectorCanvas::ellipse(int left, int top, int right, int bottom)
{
    flushPolygons();
    if (right <= left || bottom <= top)
        return;
    QPainterPath path;
    path.addEllipse(QRectF(left, top, double(right) - left, double(bottom) - top));
    addShape(m_brush, path);
}

void VectorCanvas::stretchInk(const QImage &mask, const QRect &dest, uint32_t bgr)
{
    flushPolygons();
    if (mask.isNull() || dest.width() <= 0 || dest.height() <= 0)
        return;
    addShape(bgr & 0xFFFFFF, tracePlaced(mask, QRectF(dest)));
}

void VectorCanvas::stretch(const QImage &source, const QRect &dest, RasterOp op)
{
    flushPolygons();
    if (source.isNull() || dest.width() <= 0 || dest.height() <= 0)
        return;
    if (op == RasterOp::Whiteness) {
        QPainterPath path;
        path.addRect(QRectF(dest));
        addShape(Paper, path);
        return;
    }
    // Ink cells of the picture in their colours. OR only lightens and never adds ink.
    if (op == RasterOp::Or)
        return;
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const double sx = double(dest.width()) / src.width();
    const double sy = double(dest.height()) / src.height();
    struct Run {
        int x0, x1;
        uint32_t colour;
        int top;
    };
    std::vector<Run> open, next;
    std::vector<std::pair<uint32_t, QRectF>> rects;
    auto close = [&](const Run &r, int bottom) {
        rects.emplace_back(r.colour, QRectF(dest.left() + r.x0 * sx, dest.top() + r.top * sy, (r.x1 - r.x0) * sx,
                                            (bottom - r.top) * sy));
    };
    for (int y = 0; y <= src.height(); ++y) {
        next.clear();
        if (y < src.height()) {
            const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
            for (int x = 0; x < src.width();) {
                const QRgb c = line[x] & 0xFFFFFF;
                int end = x + 1;
                while (end < src.width() && (line[end] & 0xFFFFFF) == c)
                    ++end;
                if (c != 0xFFFFFF)
                    next.push_back({x, end, bgrOf(c), y});
                x = end;
            }
        }
        // A run equal to one of the row above continues its rectangle.
        size_t j = 0;
        for (const Run &r : open) {
            while (j < next.size() && next[j].x0 < r.x0)
                ++j;
            if (j < next.size() && next[j].x0 == r.x0 && next[j].x1 == r.x1 && next[j].colour == r.colour)
                next[j].top = r.top;
            else
                close(r, y);
        }
        std::swap(open, next);
    }
    std::stable_sort(rects.begin(), rects.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 0; i < rects.size();) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        const uint32_t colour = rects[i].first;
        for (; i < rects.size() && rects[i].first == colour; ++i)
            path.addRect(rects[i].second);
        addShape(colour, path);
    }
}

void VectorCanvas::glyph(const QPainterPath &outline, const QTransform &transform, uint32_t bgr)
{
    flushPolygons();
    QPainterPath path = transform.map(outline);
    path.setFillRule(Qt::WindingFill);
    addShape(bgr & 0xFFFFFF, path);
}

void VectorCanvas::underlay(const QImage &picture, const QRect &dest)
{
    flushPolygons();
    if (picture.isNull() || dest.width() <= 0 || dest.height() <= 0)
        return;
    // AND with white is no change: the picture's white becomes transparent, and it goes under
    // the seal, whose ink stays on top.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    m_drawing.underlays.push_back({image, QRectF(dest)});
}

void VectorCanvas::finish()
{
    flushPolygons();
}

VectorDrawing VectorCanvas::takeDrawing()
{
    finish();
    VectorDrawing d = std::move(m_drawing);
    m_drawing = VectorDrawing();
    m_drawing.size = QSizeF(m_width, m_height);
    m_bounds.clear();
    return d;
}

void VectorCanvas::beginPictureBand(double cellPx)
{
    flushPolygons();
    m_bandCellPx = std::isfinite(cellPx) ? std::max(cellPx, 1.0) : 1.0;
}

void VectorCanvas::endPictureBand()
{
    flushPolygons();
    m_bandCellPx = 0;
}

void VectorCanvas::flushPolygons()
{
    if (m_polygons.empty())
        return;
    QPainterPath cells = m_polygons.takePath(PolygonShift);
    addShape(m_polygonColour, m_bandCellPx > 0 ? traceFilled(cells, m_bandCellPx) : std::move(cells));
}

void VectorCanvas::addShape(uint32_t colour, QPainterPath path)
{
    if (path.isEmpty())
        return;
    const QRectF bounds = path.controlPointRect();
    if (colour != Paper) {
        m_drawing.shapes.push_back({colour, std::move(path)});
        m_bounds.push_back(bounds);
        return;
    }
    // Paper cuts itself out of the ink below it.
    const bool simple = subpathCount(path) == 1;
    for (size_t i = 0; i < m_drawing.shapes.size(); ++i) {
        if (!m_bounds[i].intersects(bounds))
            continue;
        QPainterPath &ink = m_drawing.shapes[i].path;
        if (!path.intersects(ink))
            continue;
        if (path.contains(ink)) {
            ink = QPainterPath();
        } else if (simple && subpathCount(ink) == 1 && ink.contains(path)) {
            // A hole wholly inside one outline: the outline running the other way keeps the
            // curves exact, where cutting would flatten them.
            ink.addPath(runsPositive(path) == runsPositive(ink) ? path.toReversed() : path);
        } else {
            // The cut's outlines are meant for the fill rule it comes with.
            ink = ink.subtracted(path);
        }
        m_bounds[i] = ink.controlPointRect();
    }
    // Drop what was cut away entirely.
    size_t out = 0;
    for (size_t i = 0; i < m_drawing.shapes.size(); ++i) {
        if (m_drawing.shapes[i].path.isEmpty())
            continue;
        if (out != i) {
            m_drawing.shapes[out] = std::move(m_drawing.shapes[i]);
            m_bounds[out] = m_bounds[i];
        }
        ++out;
    }
    m_drawing.shapes.resize(out);
    m_bounds.resize(out);
}

} // namespace velunor
