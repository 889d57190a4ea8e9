#include "render/vectorcanvas.h"

#include "render/picturetrace.h"
#include "render/windingindex.h"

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

// The path turned, if need be, so that its largest outline runs the positive way; its other
// outlines keep their sense relative to it.
QPainterPath positivelyRunning(const QPainterPath &path)
{
    double largest = 0, signOfLargest = 1;
    for (const QPolygonF &poly : path.toSubpathPolygons()) {
        double area = 0;
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF &a = poly[i], &b = poly[(i + 1) % poly.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
        if (std::abs(area) > largest) {
            largest = std::abs(area);
            signOfLargest = area;
        }
    }
    if (signOfLargest > 0)
        return path;
    QPainterPath turned = path.toReversed();
    turned.setFillRule(path.fillRule());
    return turned;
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
    m_ink.clear();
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
    cutPaper();
}

VectorDrawing VectorCanvas::takeDrawing()
{
    finish();
    VectorDrawing d = std::move(m_drawing);
    m_drawing = VectorDrawing();
    m_drawing.size = QSizeF(m_width, m_height);
    m_ink.clear();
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
        m_ink.push_back({bounds, path, {}, {}, {}});
        m_drawing.shapes.push_back({colour, std::move(path)});
        return;
    }
    // Paper cuts itself out of the ink below it, each cut costing about the same however many
    // came before (a rim of white microtext has hundreds of letters):
    // - paper that covers an ink shape removes it;
    // - a piece wholly inside the ink's first outline, clear of the holes made so far, is added
    //   as a hole running against the ink (curves stay exact, where cutting flattens them);
    // - the rest is gathered per ink shape and subtracted once (cutPaper).
    const bool simple = subpathCount(path) == 1;
    QPainterPath positive;
    for (size_t i = 0; i < m_drawing.shapes.size(); ++i) {
        InkState &state = m_ink[i];
        if (!state.bounds.intersects(bounds))
            continue;
        QPainterPath &ink = m_drawing.shapes[i].path;
        if (bounds.contains(state.bounds) && path.contains(state.base)) {
            ink = QPainterPath();
            continue;
        }
        if (simple && state.paper.isEmpty() && state.holes.empty() && subpathCount(ink) == 1 && ink.contains(path)) {
            ink.addPath(runsPositive(path) == runsPositive(ink) ? path.toReversed() : path);
            state.base = ink;
            state.winding.clear();
            continue;
        }
        // Gathered pieces are one non-zero union only when their outer outlines all run the
        // same way (fonts differ in which way that is).
        if (positive.isEmpty())
            positive = positivelyRunning(path);
        if (const int winding = holeWinding(state, positive, bounds); winding != 0) {
            // The positive outline winds +1 round its inside: against a winding of −1 it is
            // added as it runs, against +1 turned round.
            ink.addPath(winding > 0 ? positive.toReversed() : positive);
            state.holes.push_back({bounds, positive});
            continue;
        }
        if (!path.intersects(state.base))
            continue;
        if (state.holes.empty() && state.paper.isEmpty()) {
            // Nothing added to the ink yet: cut now, while the shape is small.
            ink = ink.subtracted(path);
            state = {ink.controlPointRect(), ink, {}, {}, {}};
            continue;
        }
        if (state.paper.isEmpty())
            state.paper.setFillRule(Qt::WindingFill);
        state.paper.addPath(positive);
    }
    dropEmptyShapes();
}

int VectorCanvas::holeWinding(InkState &state, const QPainterPath &piece, const QRectF &bounds)
{
    if (!state.bounds.contains(bounds))
        return 0;
    if (state.winding.empty())
        state.winding.build(state.base);
    // Every point of the piece's outline where the ink winds once round it, the same way: the
    // piece lies inside the ink (the flattened outlines part by far less than a pixel over a
    // letter's width), and a hole running against it cancels it there.
    int winding = 0;
    for (const QPolygonF &poly : piece.toSubpathPolygons()) {
        for (const QPointF &p : poly) {
            const int w = state.winding.windingAt(p);
            if (winding == 0)
                winding = w;
            if (std::abs(w) != 1 || w != winding)
                return 0;
        }
    }
    for (const auto &[holeBounds, hole] : state.holes)
        if (holeBounds.intersects(bounds) && hole.intersects(piece))
            return 0;
    return winding;
}

void VectorCanvas::cutPaper()
{
    for (size_t i = 0; i < m_drawing.shapes.size(); ++i) {
        InkState &state = m_ink[i];
        if (state.paper.isEmpty())
            continue;
        QPainterPath &ink = m_drawing.shapes[i].path;
        // The cut's outlines are meant for the fill rule it comes with.
        ink = ink.subtracted(state.paper);
        state = {ink.controlPointRect(), ink, {}, {}, {}};
    }
    dropEmptyShapes();
}

void VectorCanvas::dropEmptyShapes()
{
    size_t out = 0;
    for (size_t i = 0; i < m_drawing.shapes.size(); ++i) {
        if (m_drawing.shapes[i].path.isEmpty())
            continue;
        if (out != i) {
            m_drawing.shapes[out] = std::move(m_drawing.shapes[i]);
            m_ink[out] = std::move(m_ink[i]);
        }
        ++out;
    }
    m_drawing.shapes.resize(out);
    m_ink.resize(out);
}

} // namespace velunor
