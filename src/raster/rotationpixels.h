#pragma once
// The rotation of a raster with many ink colours (a photograph in the centre): pixel by pixel in
// the order of the walk, x outer, y inner, later pixels overwriting earlier ones.

#include "raster/progresscounter.h"
#include "raster/rasterrandom.h"
#include "raster/rotationturn.h"

#include <QImage>
#include <vector>

namespace velunor::rotation {

// Turns the top-left n × n square of the raster (n = its shorter side) by each of turns, a pixel
// at turn t only when its random number is below thresholds[t] (with trail; without, turns holds
// one turn and every pixel goes).
void turnPixels(QImage &image, const std::vector<Turn> &turns, const std::vector<int> &thresholds, bool trail,
                RandomSource &random, ProgressCounter &counter);

} // namespace velunor::rotation
