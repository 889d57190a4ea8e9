#pragma once
// Complete Windows BMP files (file header, BITMAPINFOHEADER, palette, bottom-up rows padded to
// four bytes), as the design file and picture export store them.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <cstdint>

namespace velunor {

// Bits per pixel an image is stored with: 1 for two-colour masks (Mono, MonoLSB), 8 for
// Indexed8, 16 (5-5-5) for RGB555, 24 for everything else. 0 for a null image.
int bmpBitDepth(const QImage &image);

// Size in bytes of writeBmp(image), found without encoding it.
qsizetype bmpFileSize(const QImage &image);

// The BMP file of an image at bmpBitDepth(image) bits per pixel. Palettes keep their order, so
// a mask's pixel indexes survive unchanged. A null image gives an empty array.
// pelsPerMetre go into biXPelsPerMeter and biYPelsPerMeter (0: unknown).
QByteArray writeBmp(const QImage &image, int32_t pelsPerMetreX = 0, int32_t pelsPerMetreY = 0);

// The same file written to a device as it is made, without holding it whole; 24-bit rows are
// converted a strip at a time. False (and nothing more written) once a write fails or for a
// null image.
bool writeBmp(const QImage &image, QIODevice &device, int32_t pelsPerMetreX = 0, int32_t pelsPerMetreY = 0);

} // namespace velunor
