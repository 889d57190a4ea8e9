#pragma once
// Colours are stored as 0x00BBGGRR (red in the low byte); these helpers convert them for Qt.

#include <QColor>
#include <cstdint>

namespace velunor {

inline QColor toQColor(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline uint32_t fromQColor(const QColor &c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// The caption colour of a colour swatch: every channel mirrored (255 - channel).
inline uint32_t complementaryColour(uint32_t c)
{
    return ~c & 0x00FFFFFFu;
}

} // namespace velunor
