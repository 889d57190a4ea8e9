#pragma once
// Reads Windows BMP files from memory, checking every size against the bytes at hand before
// anything is allocated.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace velunor {

// Largest width or height accepted; guards the allocation for formats whose pixel data is
// compressed and so not bounded by the file size.
constexpr int MaxBmpSide = 32767;

// Uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel are decoded here: 1 bit gives Format_Mono
// with the file's palette in its order, 4 and 8 bits Format_Indexed8, 16 bits 5-5-5
// Format_RGB555 (5-6-5 bit fields Format_RGB16), 24 and 32 bits Format_RGB32. Other
// compressions are handed to Qt's decoder. On failure returns nothing and says why in *error.
std::optional<QImage> readBmp(const QByteArray &data, QString *error = nullptr);

} // namespace velunor
