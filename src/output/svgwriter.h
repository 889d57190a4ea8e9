#pragma once
// SVG of a vector drawing, written by hand: every subpath ends with Z (a cutter reads an open
// subpath as a line to follow, not an edge to close), each path states its fill rule, and the
// page is any box of the drawing in millimetres.

#include <QByteArray>
#include <QRectF>

namespace velunor {

struct VectorDrawing;

// The drawing's grid laid on a field sealSizeMm square, shown through the page pageMm
// (millimetres of the field): width and height in millimetres, user units the grid's pixels.
QByteArray vectorSvg(const VectorDrawing &drawing, double sealSizeMm, const QRectF &pageMm);

} // namespace velunor
