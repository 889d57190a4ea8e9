#pragma once
// Seal colours are 0x00BBGGRR values (red in the low byte); Qt pixels are 0xAARRGGBB.

#include <QRgb>
#include <cstdint>

namespace velunor {

constexpr QRgb toQRgb(uint32_t bgr)
{
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

constexpr uint32_t fromQRgb(QRgb rgb)
{
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

// The colour a caption is written in on a swatch of colour c.
constexpr uint32_t complementaryColour(uint32_t c)
{
    return (255 - (c & 0xFF)) | (255 - ((c >> 8) & 0xFF)) << 8 | (255 - ((c >> 16) & 0xFF)) << 16;
}

} // namespace velunor
