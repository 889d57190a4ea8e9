#pragma once
// Direct pixel access to the 16-bit seal raster (5 bits per channel, red highest) and the
// conversion between its pixels and the program's 0x00BBGGRR colours.

#include "raster/sealraster.h"

#include <QImage>
#include <cstdint>

namespace velunor {

constexpr uint16_t RasterWhite = 0x7FFF;

// Makes sure the picture has the raster's pixel layout, so the edits can work on raw pixels.
inline void ensureRasterFormat(QImage &image)
{
    if (!image.isNull() && image.format() != SealRaster::Format)
        image.convertTo(SealRaster::Format);
}

inline uint16_t *rasterRow(QImage &image, int y)
{
    return reinterpret_cast<uint16_t *>(image.scanLine(y));
}
inline const uint16_t *rasterRow(const QImage &image, int y)
{
    return reinterpret_cast<const uint16_t *>(image.constScanLine(y));
}

// A 5-bit channel widened to 8 bits the way the platform reads a 16-bit pixel.
constexpr uint32_t widen5(uint32_t v)
{
    return (v << 3) | (v >> 2);
}

constexpr uint32_t pixelToColour(uint16_t p)
{
    const uint32_t r = widen5((p >> 10) & 31), g = widen5((p >> 5) & 31), b = widen5(p & 31);
    return (b << 16) | (g << 8) | r;
}

constexpr uint16_t colourToPixel(uint32_t c)
{
    const uint32_t r = (c & 0xFF) >> 3, g = ((c >> 8) & 0xFF) >> 3, b = ((c >> 16) & 0xFF) >> 3;
    return uint16_t((r << 10) | (g << 5) | b);
}

} // namespace velunor
