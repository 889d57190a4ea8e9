#pragma once
// Code page 1251 (Cyrillic), the 8-bit character set the seal's texts and symbol codes come from.

#include <QChar>
#include <cstdint>
#include <optional>

namespace velunor {

// The Unicode character of one code page 1251 byte (0x98, the one unassigned byte, gives U+FFFD).
QChar decodeCp1251(uint8_t byte);

// The code page 1251 byte of a character, if the code page has it.
std::optional<uint8_t> encodeCp1251(QChar ch);

} // namespace velunor
