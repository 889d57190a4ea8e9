#pragma once
// Smooth pictures from the raster drawing: the seal drawn at a whole multiple of the wanted size,
// then each pixel averaged over the block it covers. The edges then carry their exact coverage,
// as in a printed seal, while the shapes stay those of the final raster.

#include <QImage>

namespace velunor {

// How many times larger to draw a picture of `side` pixels: 3 for small pictures (the drawing
// within ThreeFoldBudget pixels a side, so it stays within a frame), else 2 while the drawing
// stays within maxSide, else 1 (no smoothing).
constexpr int ThreeFoldBudget = 1200;
int supersampleFactor(int side, int maxSide);

// The picture shrunk by a whole factor (RGB32), each pixel the mean of the factor × factor
// pixels it covers. The picture's sides are multiples of factor.
QImage averageDown(const QImage &picture, int factor);

} // namespace velunor
