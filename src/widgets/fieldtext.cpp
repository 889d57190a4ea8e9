#include "widgets/fieldtext.h"

#include "widgets/dialogs.h"
#include "document/numbertext.h"

#include <QLineEdit>

namespace velunor {

std::optional<double> readNumber(QLineEdit *field)
{
    const std::optional<double> v = parseNumber(field->text());
    if (!v)
        showError(field->window(), notANumberMessage(field->text()));
    return v;
}

std::optional<int> readInteger(QLineEdit *field)
{
    const std::optional<int> v = parseInteger(field->text());
    if (!v)
        showError(field->window(), notANumberMessage(field->text()));
    return v;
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
