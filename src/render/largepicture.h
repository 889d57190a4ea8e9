#pragma once
// A fresh picture for a final raster that the render then paints in full, its memory in large
// pages where the system offers them (see allocateLargeBuffer): at 2800 pixels the first touch of
// small pages costs more than the drawing.

#include <QImage>

namespace velunor {

// Uninitialised pixels; null when there is no memory. Behaves as any QImage (copies are ordinary
// pictures); the memory goes back when the last sharer is gone.
QImage largePicture(int width, int height, QImage::Format format);

} // namespace velunor
