#pragma once
// Binds a pair of arrows to an edit field through one of the ±0.1 steppers: a click reads the
// field, computes the stepped value, keeps it as the design's stepperValue and writes it into
// the field, whose own change handler then stores it. A field that does not hold a number (it
// shows so in red) makes the click do nothing. The field becomes a NumberField whose Up/Down
// keys and wheel press these arrows.

#include "document/stepper.h"

class QLineEdit;

namespace velunor {

class UpDown;
struct SealDocument;

void attachStepper(UpDown *arrows, QLineEdit *field, StepperKind kind, SealDocument &doc);

} // namespace velunor
