#pragma once
// PNG files written straight through libpng, byte for byte as Qt's own PNG writer makes them.
// Asking Qt for its PNG writer first loads every picture plugin installed (TIFF, WebP, MNG and
// the libraries behind them, about 10 ms) to see whether one of them would rather write PNG.

#include <QByteArray>
#include <QIODevice>
#include <QImage>

namespace velunor {

// Writes the picture's PNG file to the device (opened for writing when it is not open yet);
// false when it cannot be written. One-bit, eight-bit palette and 32-bit opaque pictures go
// through libpng here; anything else (other formats, a colour space, text, an offset) through Qt.
bool encodePng(const QImage &image, QIODevice &device);
// The picture's PNG file in memory; empty when it cannot be written.
QByteArray pngBytes(const QImage &image);

} // namespace velunor
