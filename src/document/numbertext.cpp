#include "document/numbertext.h"

#include <cmath>

namespace velunor {

namespace {
QLocale withoutGrouping(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

QString formatNumber(double value, const QLocale &locale)
{
    if (value == 0)
        value = 0; // no "-0"
    return withoutGrouping(locale).toString(value, 'g', 15);
}

QString formatInteger(long long value, const QLocale &locale)
{
    return withoutGrouping(locale).toString(value);
}

std::optional<double> parseNumber(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> parseInteger(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const int v = locale.toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString notANumberMessage(const QString &text)
{
    return QStringLiteral("'%1' не является числом").arg(text);
}

} // namespace velunor
