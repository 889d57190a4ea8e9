#pragma once
// The outline of a mark's ink, for the warning that a mark goes over the page's edge. A turned
// round seal near a corner is still on the page while the square it is drawn in is not, so the
// check uses the convex hull of what is drawn (a few dozen points), not the mark's square.

#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace velunor {

struct VectorDrawing;

// The convex hull of points, anticlockwise in y-down terms; fewer than three points stay as they are.
QPolygonF convexHull(std::vector<QPointF> points);

// The hull of a drawing's shapes and pictures, in millimetres of a mark sizeMm wide with its
// origin at the top left.
QPolygonF drawingOutlineMm(const VectorDrawing &drawing, double sizeMm);

enum class MarkFit { Inside, Partly, Outside };

// Where a mark's outline (millimetres from the mark's top left corner, the mark markSizeMm in size)
// lands on a page of pageMm when its centre is at centreMm, turned anticlockwise by angleDeg as
// seen and scaled by scale.
MarkFit markFit(QSizeF pageMm, QPointF centreMm, const QPolygonF &outlineMm, QSizeF markSizeMm, double angleDeg,
                double scale);

} // namespace velunor
