#pragma once
// Baseline JPEG files of seal pictures, through libjpeg.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velunor {

// The picture as a baseline JPEG (three components, 4:2:0) of the given quality (1..100).
// An empty array for a null picture.
QByteArray writeJpeg(const QImage &image, int quality = 90);

} // namespace velunor
