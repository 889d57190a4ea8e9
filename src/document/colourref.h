#pragma once
// Colours are stored as 0x00BBGGRR (red in the low byte); these helpers convert them for Qt.

#include <QColor>
#include <QRgb>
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

// The same as a Qt pixel value (0xAARRGGBB, opaque) and back, for drawing straight into pictures.
constexpr QRgb toQRgb(uint32_t c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr uint32_t fromQRgb(QRgb rgb)
{
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

// The caption colour of a colour swatch: every channel mirrored (255 - channel).
inline uint32_t complementaryColour(uint32_t c)
{
    return ~c & 0x00FFFFFFu;
}

} // namespace velunor
