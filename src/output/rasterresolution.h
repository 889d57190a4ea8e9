#pragma once
// The resolution a picture file carries, chosen so that its pixels divided by the resolution
// give the seal's size: a word processor or an engraver then takes the picture at true size.

#include <QImage>
#include <cstdint>

namespace velunor {

// Pixels per metre for pixels across sizeMm (PNG pHYs, BMP biXPelsPerMeter), rounded; 0 when
// the size is unknown.
int32_t dotsPerMetre(int pixels, double sizeMm);

// JFIF density: unit 1 dots per inch, 2 dots per centimetre. Dots per centimetre when that is
// a whole number, else dots per inch when that is, else the finer dots per inch rounded.
struct JfifDensity {
    uint8_t unit = 0; // 0: no unit, aspect ratio only
    uint16_t x = 1;
    uint16_t y = 1;
};
JfifDensity jfifDensity(int pixels, double sizeMm);

// Sets the image's dots per metre for a square of sizeMm.
void setTrueSize(QImage &image, double sizeMm);

} // namespace velunor
