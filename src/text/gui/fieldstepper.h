#pragma once
// Arrows that step an edit field by ±0.1 through one of the steppers (incr … incr4): the
// stepped text is written into the field, whose own handler then stores the value. A field
// that does not hold a number makes the click fail with the conversion message.

#include "document/stepper.h"

class QLineEdit;

namespace velunor {

class UpDown;
struct SealDocument;

void connectStepper(UpDown *arrows, QLineEdit *field, StepperKind kind, SealDocument &doc);

} // namespace velunor
