#pragma once
// Reading numbers from edit fields the way every panel handler does: a text that is not a
// number gives nothing and the caller keeps the value it has; the field itself shows that the
// text is wrong (NumberField, given to the field here if it has none yet). A number comes back
// through the field's limit, so the caller stores what the field will show when it is left; a
// whole-number field gives nothing for a typed number its limit would change.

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
