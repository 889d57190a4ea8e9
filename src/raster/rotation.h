#pragma once
// "Повернуть": turns the seal raster about its centre by whole degrees, clockwise on the screen
// for a positive angle. Ink (every non-white pixel) is mapped forward from a copy onto a white
// raster; with a trail, each ink pixel is also left at the intermediate angles, more often the
// nearer they lie to the final one.

#include "raster/rasterrandom.h"
#include "render/preview.h"

#include <QImage>

namespace velunor {

constexpr int MaxRotationDegrees = 360;

// degrees is clamped to −360..360; 0 leaves the raster alone. The trail draws one random
// number per ink pixel and intermediate angle. Progress: "Поворот печати: " per pixel visited.
void rotateRaster(QImage &image, int degrees, bool trail, RandomSource &random, const ProgressCallback &progress = {});

} // namespace velunor
