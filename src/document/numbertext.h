#pragma once
// Numbers as the user types and reads them: the user's locale, the general format with up to
// 15 significant digits and no trailing zeros.

#include <QLocale>
#include <QString>
#include <optional>

namespace velunor {

QString formatNumber(double value, const QLocale &locale = QLocale());
QString formatInteger(long long value, const QLocale &locale = QLocale());
std::optional<double> parseNumber(const QString &text, const QLocale &locale = QLocale());
// The same number read to extended precision, as the steppers add to it.
std::optional<long double> parseExtended(const QString &text, const QLocale &locale = QLocale());
std::optional<int> parseInteger(const QString &text, const QLocale &locale = QLocale());

// The message shown when a field does not hold a number.
QString notANumberMessage(const QString &text);

} // namespace velunor
