#pragma once
// Single-byte Cyrillic code page 1251, the encoding of every text the design file stores.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace velunor {

// One byte per character; a character the code page lacks becomes '?'. At most maxChars
// characters are converted (a negative limit converts all).
QByteArray toCp1251(const QString &text, qsizetype maxChars = -1);

// Every byte maps to one character; the few bytes the code page leaves undefined map to the
// control character of the same number, so any byte string survives a round trip.
QString fromCp1251(const QByteArray &bytes);

// The character of one byte; the unassigned byte 0x98 gives U+FFFD.
QChar decodeCp1251(uint8_t byte);

// The byte of a character, if the code page assigns one to it.
std::optional<uint8_t> encodeCp1251(QChar ch);

} // namespace velunor
