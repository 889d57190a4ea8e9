#pragma once
// The checked seal with its findings marked in a contrasting colour: for the enlarged view of
// the check window and for the command line's marked picture.

#include <QImage>
#include <QPainterPath>

namespace velunor {

struct CheckResult;

// The checked picture with every place of every finding framed and the point it is told by
// ringed (faults red, notes blue); the
// finding numbered `selected` (index into result.findings), when given, is drawn thicker.
QImage markFindings(const CheckResult &result, int selected = -1);

// The same marks of the faults alone (notes left out), as one outline in millimetres of the seal
// with its centre at 0, 0: for a view that draws the seal at its own size and marks it softly.
QPainterPath faultMarksMm(const CheckResult &result);

} // namespace velunor
