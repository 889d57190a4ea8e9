#pragma once
// Winding numbers of many points against one outline: its flattened edges sorted into rows, so a
// point meets only the edges that span its row.

#include <QLineF>
#include <QPainterPath>
#include <vector>

namespace velunor {

class WindingIndex {
public:
    void build(const QPainterPath &path);
    bool empty() const { return m_rows.empty(); }
    void clear() { m_rows.clear(); }
    // How many times the outline winds round p, positive where it runs as a positive area does
    // (x·y' − x'·y summed over the edges).
    int windingAt(QPointF p) const;

private:
    double m_top = 0;
    double m_rowHeight = 1;
    std::vector<std::vector<QLineF>> m_rows;
};

} // namespace velunor
