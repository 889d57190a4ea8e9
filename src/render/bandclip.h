#pragma once
// Which part of a band can reach the picture. A band runs from one cross-section to another: at
// parameter u in [0, 1] its cross-section is the segment from A(u) = a0 + (a1 − a0)·u to
// B(u) = b0 + (b1 − b0)·u. Picture bands are drawn cell by cell along such bands, and a damaged
// design may make them kilometres long; drawing only the cells near the picture keeps the work
// bounded by what can be seen.

#include <QPointF>
#include <QRectF>
#include <utility>
#include <vector>

namespace velunor {

// The parameter ranges, sorted and disjoint, where the bounding box of the cross-section meets
// the rectangle (so every u whose cross-section touches it). Empty when the band misses it.
std::vector<std::pair<double, double>> bandSpansMeeting(QPointF a0, QPointF a1, QPointF b0, QPointF b1,
                                                        const QRectF &rect);

// Like bandSpansMeeting, but only where one end of the cross-section lies within `reach` of
// the rectangle: a cross-section no longer than reach touches it only there. Longer ones, from
// the twisted corners of a damaged design, are left out rather than drawn across the picture
// millions of times.
std::vector<std::pair<double, double>> bandSpansNear(QPointF a0, QPointF a1, QPointF b0, QPointF b1, const QRectF &rect,
                                                     double reach);

// The cells first..last (of `cells` equal parts of [0, 1]) that a span list touches, widened
// by one cell on each side; pairs are sorted, disjoint and within 0..cells − 1.
std::vector<std::pair<int64_t, int64_t>> cellsTouched(const std::vector<std::pair<double, double>> &spans,
                                                      int64_t cells);

} // namespace velunor
