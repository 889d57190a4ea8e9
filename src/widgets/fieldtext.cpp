#include "widgets/fieldtext.h"

#include "document/numbertext.h"
#include "widgets/numberfield.h"

#include <QLineEdit>
#include <cmath>

namespace velunor {

std::optional<double> readNumber(QLineEdit *field)
{
    const NumberField *behaviour = NumberField::of(field);
    if (!behaviour)
        behaviour = NumberField::attach(field, NumberField::Kind::Real);
    const std::optional<double> v = parseNumber(field->text());
    // A number the field refuses (outside the stored field's range, or typed where the limit
    // would change it): nothing is stored.
    if (!v || !behaviour->accepts(*v, field->hasFocus()))
        return std::nullopt;
    return behaviour->limited(*v);
}

std::optional<int> readInteger(QLineEdit *field)
{
    const NumberField *behaviour = NumberField::of(field);
    if (!behaviour)
        behaviour = NumberField::attach(field, NumberField::Kind::Integer);
    const std::optional<int> v = parseInteger(field->text());
    // A whole-number field shows a typed number its limit would change as wrong: nothing is
    // stored.
    if (!v || !behaviour->holdsNumber(field->text()))
        return std::nullopt;
    return int(std::lround(behaviour->limited(*v)));
}

namespace {
void write(QLineEdit *field, const QString &text)
{
    field->setText(text);
    // A long number (up to 15 digits) is wider than its field: show where it begins, unless
    // the user is typing there.
    if (!field->hasFocus())
        field->setCursorPosition(0);
}
} // namespace

void writeNumber(QLineEdit *field, double value)
{
    write(field, formatNumber(value));
}

void writeInteger(QLineEdit *field, long long value)
{
    write(field, formatInteger(value));
}

} // namespace velunor
