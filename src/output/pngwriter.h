#pragma once
// PNG files of seal pictures, as small as they losslessly can be: a seal has two or three
// colours, so it is written with a palette of 1 or 8 bits a pixel; a picture of more than 256
// colours (a photograph laid over the seal) keeps 24 bits.

#include <QIODevice>
#include <QImage>

namespace velunor {

// Same pixels, fewest bits: a one-bit or eight-bit palette picture when the picture has at most
// 2 or 256 colours, else the picture itself.
QImage paletteForm(const QImage &image);
// The same for a picture that is not needed afterwards (it is left empty): the one-bit or
// eight-bit form takes over the picture's memory instead of a copy.
QImage paletteForm(QImage &&image);

// Writes the picture's PNG file to the device; false when it cannot be written.
bool writePng(const QImage &image, QIODevice &device);
// The same, with the picture's memory reused for its palette form (see above).
bool writePng(QImage &&image, QIODevice &device);

} // namespace velunor
