#include "stamp/markoutline.h"

#include "render/vectordrawing.h"

#include <QTransform>
#include <algorithm>

namespace velunor {

namespace {

double cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

} // namespace

QPolygonF convexHull(std::vector<QPointF> points)
{
    // Andrew's monotone chain.
    std::sort(points.begin(), points.end(),
              [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return QPolygonF(QList<QPointF>(points.begin(), points.end()));
    std::vector<QPointF> hull(2 * points.size());
    size_t k = 0;
    for (const QPointF &p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

QPolygonF drawingOutlineMm(const VectorDrawing &drawing, double sizeMm)
{
    std::vector<QPointF> points;
    for (const VectorShape &shape : drawing.shapes) {
        // Control points of curves lie outside the curve, never inside: the hull stays around it.
        for (int i = 0; i < shape.path.elementCount(); ++i)
            points.emplace_back(shape.path.elementAt(i));
    }
    for (const VectorPicture &picture : drawing.underlays) {
        const QRectF r = picture.rect;
        points.insert(points.end(), {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()});
    }
    QPolygonF hull = convexHull(std::move(points));
    const double k = drawing.size.width() > 0 ? sizeMm / drawing.size.width() : 0;
    for (QPointF &p : hull)
        p *= k;
    return hull;
}

MarkFit markFit(QSizeF pageMm, QPointF centreMm, const QPolygonF &outlineMm, QSizeF markSizeMm, double angleDeg,
                double scale)
{
    QPolygonF outline = outlineMm;
    if (outline.isEmpty())
        outline = QPolygonF(QRectF(QPointF(0, 0), markSizeMm));
    // Seen coordinates grow downwards: a turn anticlockwise to the eye is a negative angle here.
    QTransform t;
    t.translate(centreMm.x(), centreMm.y());
    t.rotate(-angleDeg);
    t.scale(scale, scale);
    t.translate(-markSizeMm.width() / 2, -markSizeMm.height() / 2);
    const QPolygonF placed = t.map(outline);
    const QRectF page(QPointF(0, 0), pageMm);
    // A small tolerance: a seal put exactly at the edge is on the page.
    const QRectF inner = page.adjusted(-0.01, -0.01, 0.01, 0.01);
    if (std::all_of(placed.begin(), placed.end(), [&](QPointF p) { return inner.contains(p); }))
        return MarkFit::Inside;
    if (!placed.boundingRect().intersects(page) || placed.intersected(QPolygonF(page)).isEmpty())
        return MarkFit::Outside;
    return MarkFit::Partly;
}

} // namespace velunor
