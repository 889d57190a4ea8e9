#pragma once
// The rotation of a raster with one ink colour or a few, on bits: where the ink lands, and with
// several colours which colour wins where two land on one pixel, exactly as the pixel walk
// (rotationpixels.h) would leave them.

#include "raster/inkbits.h"
#include "raster/progresscounter.h"
#include "raster/rasterrandom.h"
#include "raster/rotationturn.h"

#include <QImage>
#include <vector>

namespace velunor::rotation {

// Turns source (the ink of the raster's top-left square) as turnPixels would and paints the
// result into that square of image. The trail is turned on bits only for one colour: with
// several, every step of the trail would rewrite the colour numbers, which costs more than
// writing the pixels (inkTrailOnBits).
void turnInk(const InkColours &source, const std::vector<Turn> &turns, const std::vector<int> &thresholds, bool trail,
             RandomSource &random, ProgressCounter &counter, QImage &image);
inline bool inkTrailOnBits(const InkColours &source)
{
    return source.bits.planes() == 1;
}

} // namespace velunor::rotation
