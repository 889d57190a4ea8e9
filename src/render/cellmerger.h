#pragma once
// Joins filled polygons with whole-pixel corners into the outline of their union. Picture bands
// draw hundreds of thousands of small cells whose neighbours share whole edges; a vector file
// wants a few outlines instead. Every polygon is turned counter-clockwise (as the picture
// shows it) and its edges collected; an edge met once in each direction lies inside the union
// and cancels. What is left closes into outlines whose non-zero winding covers the union.

#include <QPainterPath>
#include <QPoint>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace velunor {

class CellMerger {
public:
    void add(std::span<const QPoint> polygon);
    bool empty() const { return m_open == 0; }
    // The union's outlines, each corner shifted by offset; the merger is empty afterwards.
    QPainterPath takePath(QPointF offset);

private:
    struct EdgeKey {
        uint64_t from;
        uint64_t to;
        bool operator==(const EdgeKey &) const = default;
    };
    struct EdgeHash {
        size_t operator()(const EdgeKey &k) const
        {
            uint64_t h = k.from * 0x9E3779B97F4A7C15ull ^ (k.to + 0x632BE59BD9B4E019ull + (k.from << 6));
            return size_t(h ^ (h >> 29));
        }
    };
    void addEdge(QPoint a, QPoint b);

    std::unordered_map<EdgeKey, int32_t, EdgeHash> m_edges;
    int64_t m_open = 0;
    std::vector<QPoint> m_scratch;
};

} // namespace velunor
