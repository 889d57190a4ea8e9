#pragma once
// Baseline JPEG files of seal pictures, through libjpeg.

#include "output/rasterresolution.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velunor {

// The quality of every seal picture the program saves as JPEG (render, batch, picture save):
// black ink on white stays crisp, the file a tenth of a PNG's colour one.
inline constexpr int SealJpegQuality = 90;

// The picture as a baseline JPEG (three components, 4:2:0) of the given quality (1..100).
// An empty array for a null picture.
// density goes into the JFIF header (unit 0 leaves the 1:1 aspect ratio of the library).
QByteArray writeJpeg(const QImage &image, int quality = SealJpegQuality, const JfifDensity &density = {});

} // namespace velunor
