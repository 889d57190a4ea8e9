#include "render/windingindex.h"

#include <algorithm>
#include <cmath>

namespace velunor {

void WindingIndex::build(const QPainterPath &path)
{
    m_rows.clear();
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    qsizetype edges = 0;
    for (const QPolygonF &poly : polygons)
        edges += poly.size();
    const QRectF bounds = path.controlPointRect();
    if (edges == 0 || !(bounds.height() > 0))
        return;
    // About four edges a row on a ring's outline.
    const int rows = int(std::clamp<qsizetype>(edges / 4, 1, 4096));
    m_top = bounds.top();
    m_rowHeight = bounds.height() / rows;
    m_rows.resize(size_t(rows));
    for (const QPolygonF &poly : polygons) {
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QLineF edge(poly[i], poly[(i + 1) % poly.size()]);
            if (edge.y1() == edge.y2())
                continue;
            const double y0 = std::min(edge.y1(), edge.y2()), y1 = std::max(edge.y1(), edge.y2());
            const int first = std::clamp(int((y0 - m_top) / m_rowHeight), 0, rows - 1);
            const int last = std::clamp(int((y1 - m_top) / m_rowHeight), 0, rows - 1);
            for (int r = first; r <= last; ++r)
                m_rows[size_t(r)].push_back(edge);
        }
    }
}

int WindingIndex::windingAt(QPointF p) const
{
    if (m_rows.empty())
        return 0;
    const double row = (p.y() - m_top) / m_rowHeight;
    if (!(row >= 0) || row >= double(m_rows.size()))
        return 0;
    int winding = 0;
    for (const QLineF &e : m_rows[size_t(row)]) {
        const QPointF a = e.p1(), b = e.p2();
        const double side = (b.x() - a.x()) * (p.y() - a.y()) - (p.x() - a.x()) * (b.y() - a.y());
        if (a.y() <= p.y()) {
            if (b.y() > p.y() && side > 0)
                ++winding;
        } else if (b.y() <= p.y() && side < 0) {
            --winding;
        }
    }
    return winding;
}

} // namespace velunor
