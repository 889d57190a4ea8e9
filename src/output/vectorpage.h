#pragma once
// The page of a vector file (PDF, SVG, and any other writer of the vector drawing): the stamp
// as drawn, which is what a stamp maker cuts, or the design's square field.

#include <QRectF>
#include <QString>

namespace velunor {

struct VectorDrawing;

enum class VectorPage {
    Stamp, // the box of everything drawn, with a margin
    Field, // the design's square, sealSizeMm on a side
};

// Paper left round the stamp on its page.
inline constexpr double VectorPageMarginMm = 1.0;

// The page in millimetres of the design field (its top left corner is 0, 0, its side
// sealSizeMm): the field itself, or the bounding box of every shape and picture drawn, marginMm
// wider on every side. A drawing with nothing in it gets the field.
QRectF vectorPageBox(const VectorDrawing &drawing, double sealSizeMm, VectorPage page,
                     double marginMm = VectorPageMarginMm);

// "stamp" or "field", as the command line writes them; false for anything else.
bool parseVectorPage(const QString &name, VectorPage *page);

} // namespace velunor
