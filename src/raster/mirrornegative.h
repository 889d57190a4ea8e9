#pragma once
// "Зеркало" and "Негатив": whole-raster edits in place.

#include "render/preview.h"

#include <QImage>

namespace velunor {

// Exchanges columns a and W − a for a = 1 .. W div 2, so column x goes to W − x and column 0,
// which has no partner, stays. Progress: "Зеркало: " per exchange.
void mirrorRaster(QImage &image, const ProgressCallback &progress = {});

// Every channel v becomes its complement (255 − v at 8 bits): white ↔ black, background
// included. Progress: "Негатив: " per pixel.
void negativeRaster(QImage &image, const ProgressCallback &progress = {});

} // namespace velunor
