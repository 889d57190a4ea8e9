#include "document/numbertext.h"

#include <charconv>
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

namespace {
// Either decimal separator is taken in every locale (a Russian keyboard's numeric pad types
// '.'), so neither can be a digit group separator. A trailing separator ("0.") is a number
// being typed and reads as its whole part.
QString withLocalePoint(const QString &text, const QLocale &locale)
{
    QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    t.replace(QLatin1Char('.'), point).replace(QLatin1Char(','), point);
    if (t.endsWith(point) && t.size() > point.size() && t.at(t.size() - point.size() - 1).isDigit() &&
        t.indexOf(point) == t.size() - point.size())
        t.chop(point.size());
    return t;
}
} // namespace

std::optional<double> parseNumber(const QString &text, const QLocale &locale)
{
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = strict.toDouble(withLocalePoint(text, locale), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long double> parseExtended(const QString &text, const QLocale &locale)
{
    if (!parseNumber(text, locale))
        return std::nullopt;
    // The text is a valid number in this locale; spell it the C way and read it again wider.
    QString c;
    for (QChar ch : text.trimmed()) {
        if (ch == locale.decimalPoint() || ch == QLatin1Char('.') || ch == QLatin1Char(','))
            c += QLatin1Char('.');
        else if (ch == locale.negativeSign())
            c += QLatin1Char('-');
        else if (ch == locale.exponential() || ch == locale.exponential().toUpper())
            c += QLatin1Char('e');
        else if (ch.isDigit())
            c += QChar(QLatin1Char(char('0' + ch.digitValue())));
        else if (ch == locale.positiveSign() || ch == locale.groupSeparator() || ch.isSpace())
            continue;
        else
            c += ch;
    }
    if (c.endsWith(QLatin1Char('.')))
        c.chop(1);
    const QByteArray bytes = c.toLatin1();
    long double value = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (error != std::errc() || end != bytes.constData() + bytes.size())
        return static_cast<long double>(*parseNumber(text, locale));
    return value;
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
