#pragma once
// Reading numbers from edit fields the way every panel handler does: a text that is not a
// number is reported in a message box and the caller keeps the field's previous value.

#include <QString>
#include <optional>

class QLineEdit;

namespace velunor {

std::optional<double> readNumber(QLineEdit *field);
std::optional<int> readInteger(QLineEdit *field);

// Writes a number in the general format of the user's locale (fires the field's handler).
void writeNumber(QLineEdit *field, double value);
void writeInteger(QLineEdit *field, long long value);

} // namespace velunor
