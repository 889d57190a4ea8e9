#pragma once
// Single-byte Cyrillic code page 1251, the encoding of every text the design file stores.

#include <QByteArray>
#include <QString>

namespace velunor {

// One byte per character; a character the code page lacks becomes '?'. At most maxChars
// characters are converted (a negative limit converts all).
QByteArray toCp1251(const QString &text, qsizetype maxChars = -1);

// Every byte maps to one character; the few bytes the code page leaves undefined map to the
// control character of the same number, so any byte string survives a round trip.
QString fromCp1251(const QByteArray &bytes);

} // namespace velunor
