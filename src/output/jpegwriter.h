#pragma once
// Baseline JPEG files of seal pictures, through libjpeg.

#include "output/rasterresolution.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velunor {

// The picture as a baseline JPEG (three components, 4:2:0) of the given quality (1..100).
// An empty array for a null picture.
// density goes into the JFIF header (unit 0 leaves the 1:1 aspect ratio of the library).
QByteArray writeJpeg(const QImage &image, int quality = 90, const JfifDensity &density = {});

} // namespace velunor
