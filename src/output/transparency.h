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

// "Оттиск": ink that lies on paper as a real impression does. Ink does not cover what is under
// it but darkens it (a multiply), and an impression is never at full strength. A PNG has only
// "over" blending, so each pixel, first thinned to the opacity (pressed towards white), becomes
// the most transparent colour that gives that pixel over white: over white paper the result is
// the thinned impression exactly, and dark text under it stays darker than the ink and shows
// through, as under a real impression.
struct ImpressionInk {
    bool enabled = false;
    double opacity = 0.85; // 0.05 to 1
};
inline constexpr double MinImpressionOpacity = 0.05;

// ARGB32 (not premultiplied) copy of the picture (over white) as impression ink.
QImage impressionAlpha(const QImage &picture, double opacity);

} // namespace velunor
