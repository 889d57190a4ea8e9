#pragma once
// "Colour to alpha" against white: paper becomes fully transparent, so the seal lies over the
// text under it like a real impression. Pixels between paper and the ink keep the ink's colour
// with the matching opacity; full ink stays opaque. Other colours (a frame or picture of
// another colour) lose their white the general way: the most transparent colour that gives the
// same pixel over white.

#include <QImage>
#include <cstdint>

namespace velunor {

// Opacity 0..255 of one pixel (0xRRGGBB) over white with ink 0x00BBGGRR, and its colour.
struct InkPixel {
    QRgb colour; // opaque colour to lay with the opacity
    int alpha;
};
InkPixel inkPixel(QRgb pixel, uint32_t inkBgr);

// ARGB32 (not premultiplied) copy of the picture with paper made transparent.
QImage colourToAlpha(const QImage &picture, uint32_t inkBgr);

} // namespace velunor
