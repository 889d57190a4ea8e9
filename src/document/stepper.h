#pragma once
// The small ±0.1 arrows next to numeric fields. An arrow reads the number in its field, adds a
// tenth of the step and writes the result back; the four variants differ in sign handling.

#include <QLocale>
#include <QString>
#include <optional>

namespace velunor {

enum class StepperKind {
    Incr,  // plain sum; a result within 1e-5 of zero is written as "0"
    Incr2, // |value| + step, never below 0 (plain edit fields)
    Incr3, // the same as Incr2, for labelled edit fields
    Incr4, // plain sum, written as is
};

struct StepResult {
    double value = 0;
    QString text;
};

// step is +1 (upper arrow) or -1 (lower arrow). Empty when the field does not hold a number.
std::optional<StepResult> stepFieldValue(StepperKind kind, const QString &fieldText, int step,
                                         const QLocale &locale = QLocale());

} // namespace velunor
