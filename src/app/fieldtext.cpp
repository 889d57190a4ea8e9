#include "app/fieldtext.h"

#include "app/dialogs.h"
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

void writeNumber(QLineEdit *field, double value)
{
    field->setText(formatNumber(value));
}

void writeInteger(QLineEdit *field, long long value)
{
    field->setText(formatInteger(value));
}

} // namespace velunor
