/*
 * Finds, for two points that move linearly as u runs over [0, 1], the sub-ranges of u where they
 * touch a rectangle. The first point goes from a0 to a1 and the second from b0 to b1.
 * bandSpansMeeting returns the sorted, merged spans of u where the bounding box of the two points
 * meets the rectangle, edges included. bandSpansNear combines three such calls: it unites the
 * spans where either end point alone lies within reach of the rectangle, then intersects them with
 * the spans where the box meets the rectangle itself. cellsTouched turns spans of u into merged
 * ranges of cell indices with a one-cell margin.
 */
#include "render/bandclip.h"

#include <algorithm>
#include <cmath>

namespace velunor {

std::vector<std::pair<double, double>> bandSpansMeeting(QPointF a0, QPointF a1, QPointF b0, QPointF b1,
                                                        const QRectF &rect)
{
    // The test is closed on every side, so a box that only grazes an edge still counts as meeting.
    auto inside = [&](double u) {
        const QPointF a = a0 + (a1 - a0) * u, b = b0 + (b1 - b0) * u;
        return std::min(a.x(), b.x()) <= rect.right() && std::max(a.x(), b.x()) >= rect.left() &&
               std::min(a.y(), b.y()) <= rect.bottom() && std::max(a.y(), b.y()) >= rect.top();
    };
    // Each condition is linear in u, so the answer only changes where one coordinate crosses
    // an edge of the rectangle.
    std::vector<double> cuts{0.0, 1.0};
    // A coordinate that stays constant crosses no edge. Only crossings strictly inside (0, 1) are
    // added, because both ends are already cuts; for example, x going from 0 to 10 past an edge at
    // 4 gives u = 0.4.
    auto addCrossings = [&](double from, double to, double edge1, double edge2) {
        if (from == to)
            return;
        for (double edge : {edge1, edge2}) {
            const double u = (edge - from) / (to - from);
            if (u > 0 && u < 1)
                cuts.push_back(u);
        }
    };
    addCrossings(a0.x(), a1.x(), rect.left(), rect.right());
    addCrossings(b0.x(), b1.x(), rect.left(), rect.right());
    addCrossings(a0.y(), a1.y(), rect.top(), rect.bottom());
    addCrossings(b0.y(), b1.y(), rect.top(), rect.bottom());
    std::sort(cuts.begin(), cuts.end());
    // A corner can give the same u twice; duplicates would only produce empty gaps.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<std::pair<double, double>> spans;
    // Cuts are visited in increasing order, so each new span either extends the last one or starts
    // after it.
    auto add = [&](double from, double to) {
        if (!spans.empty() && spans.back().second >= from)
            spans.back().second = std::max(spans.back().second, to);
        else
            spans.emplace_back(from, to);
    };
    // Between two neighbouring cuts the answer cannot change, so one midpoint stands for the whole
    // gap. The cut itself is tested as well, so a contact at a single u still yields a span [u,
    // u].
    for (size_t k = 0; k < cuts.size(); ++k) {
        if (inside(cuts[k]))
            add(cuts[k], cuts[k]);
        if (k + 1 < cuts.size() && inside((cuts[k] + cuts[k + 1]) / 2))
            add(cuts[k], cuts[k + 1]);
    }
    return spans;
}

namespace {

using Spans = std::vector<std::pair<double, double>>;

// Sorting by start and merging overlapping or touching spans gives disjoint, increasing spans.
Spans unite(const Spans &x, const Spans &y)
{
    Spans all = x;
    all.insert(all.end(), y.begin(), y.end());
    std::sort(all.begin(), all.end());
    Spans out;
    for (const auto &s : all) {
        if (!out.empty() && out.back().second >= s.first)
            out.back().second = std::max(out.back().second, s.second);
        else
            out.push_back(s);
    }
    return out;
}

// Every pair is compared, and zero-length overlaps are kept. The result is sorted but may still
// hold overlapping spans.
Spans intersect(const Spans &x, const Spans &y)
{
    Spans out;
    for (const auto &a : x)
        for (const auto &b : y) {
            const double from = std::max(a.first, b.first), to = std::min(a.second, b.second);
            if (from <= to)
                out.emplace_back(from, to);
        }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::vector<std::pair<double, double>> bandSpansNear(QPointF a0, QPointF a1, QPointF b0, QPointF b1, const QRectF &rect,
                                                     double reach)
{
    const QRectF grown = rect.adjusted(-reach, -reach, reach, reach);
    // Passing a point as both ends makes its box that point alone, so these spans are where a or b
    // by itself lies within reach.
    const Spans ends = unite(bandSpansMeeting(a0, a1, a0, a1, grown), bandSpansMeeting(b0, b1, b0, b1, grown));
    // The whole box of the two points must still meet the unenlarged rectangle.
    return intersect(ends, bandSpansMeeting(a0, a1, b0, b1, rect));
}

std::vector<std::pair<int64_t, int64_t>> cellsTouched(const std::vector<std::pair<double, double>> &spans,
                                                      int64_t cells)
{
    std::vector<std::pair<int64_t, int64_t>> ranges;
    if (cells <= 0)
        return ranges;
    for (const auto &[from, to] : spans) {
        // For example, with 10 cells the span [0.25, 0.31] gives floor(2.5) − 1 = 1 and ceil(3.1)
        // + 1 = 5, so cells 1 to 5.
        const int64_t first = std::max<int64_t>(0, int64_t(std::floor(from * double(cells))) - 1);
        const int64_t last = std::min<int64_t>(cells - 1, int64_t(std::ceil(to * double(cells))) + 1);
        // A span lying wholly beyond [0, 1] clamps to first > last and adds nothing.
        if (first > last)
            continue;
        // Ranges that overlap or sit next to each other are merged, assuming the spans arrive in
        // increasing order.
        if (!ranges.empty() && ranges.back().second + 1 >= first)
            ranges.back().second = std::max(ranges.back().second, last);
        else
            ranges.emplace_back(first, last);
    }
    return ranges;
}

} // namespace velunor
