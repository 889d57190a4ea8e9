#pragma once
// Pictures with transparency (PNG) laid on white paper: a seal's pictures have no alpha, and a
// transparent pixel whose colour happens to be black must not become ink.

#include <QByteArray>
#include <QImage>

namespace velunor {

// The picture over white, 32-bit without alpha; a picture without alpha only converted.
QImage onWhitePaper(const QImage &image);

// PNG or JPEG bytes (told by their signature) as a picture on white; null for anything else or
// a file that does not decode.
QImage decodePngOrJpeg(const QByteArray &bytes);

} // namespace velunor
