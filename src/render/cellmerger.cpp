#include "render/cellmerger.h"

#include <algorithm>
#include <unordered_map>

namespace velunor {

namespace {

uint64_t pack(QPoint p)
{
    return (uint64_t(uint32_t(p.x())) << 32) | uint32_t(p.y());
}

QPoint unpack(uint64_t v)
{
    return {int32_t(uint32_t(v >> 32)), int32_t(uint32_t(v))};
}

int64_t cross(QPoint o, QPoint a, QPoint b)
{
    return int64_t(a.x() - o.x()) * (b.y() - o.y()) - int64_t(a.y() - o.y()) * (b.x() - o.x());
}

} // namespace

void CellMerger::add(std::span<const QPoint> polygon)
{
    const size_t n = polygon.size();
    if (n < 3)
        return;
    int64_t area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const QPoint &a = polygon[i], &b = polygon[(i + 1) % n];
        area2 += int64_t(a.x()) * b.y() - int64_t(b.x()) * a.y();
    }
    // A cell squeezed flat covers nothing in a vector drawing.
    if (area2 == 0)
        return;
    if (area2 > 0) {
        for (size_t i = 0; i < n; ++i)
            addEdge(polygon[i], polygon[(i + 1) % n]);
    } else {
        for (size_t i = n; i > 0; --i)
            addEdge(polygon[i % n], polygon[i - 1]);
    }
}

void CellMerger::addEdge(QPoint a, QPoint b)
{
    if (a == b)
        return;
    const EdgeKey reverse{pack(b), pack(a)};
    if (auto it = m_edges.find(reverse); it != m_edges.end() && it->second > 0) {
        if (--it->second == 0)
            m_edges.erase(it);
        --m_open;
        return;
    }
    ++m_edges[EdgeKey{pack(a), pack(b)}];
    ++m_open;
}

QPainterPath CellMerger::takePath(QPointF offset)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Outgoing edges by start point; each is walked once.
    std::unordered_multimap<uint64_t, uint64_t> outgoing;
    outgoing.reserve(size_t(m_open));
    for (const auto &[key, count] : m_edges)
        for (int32_t i = 0; i < count; ++i)
            outgoing.emplace(key.from, key.to);
    m_edges.clear();
    m_open = 0;

    std::vector<QPoint> &loop = m_scratch;
    while (!outgoing.empty()) {
        auto first = outgoing.begin();
        const uint64_t start = first->first;
        uint64_t at = first->second;
        outgoing.erase(first);
        loop.assign(1, unpack(start));
        while (at != start) {
            loop.push_back(unpack(at));
            auto next = outgoing.find(at);
            if (next == outgoing.end())
                break; // cannot happen for closed polygons; the loop is closed as it is
            at = next->second;
            outgoing.erase(next);
        }
        // Corners on a straight run add nothing.
        std::vector<QPoint> kept;
        kept.reserve(loop.size());
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const QPoint &prev = loop[(i + n - 1) % n], &cur = loop[i], &next = loop[(i + 1) % n];
            if (cross(prev, cur, next) != 0)
                kept.push_back(cur);
        }
        if (kept.size() < 3)
            continue;
        path.moveTo(kept[0] + offset);
        for (size_t i = 1; i < kept.size(); ++i)
            path.lineTo(kept[i] + offset);
        path.closeSubpath();
    }
    return path;
}

} // namespace velunor
