#pragma once
// "Сохранить рисунок печати": the seal raster as a 16-bit BMP or a quality-90 baseline JPEG.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velunor {

enum class PictureFormat { Bmp16, Jpeg };

// The save dialog's filter, BMP first.
QString pictureFilter();
QString pictureFilterName(PictureFormat format);

// The format of the dialog's chosen filter; without a known filter, the file name's extension
// decides (".jpg" or ".jpeg" in any case gives JPEG, anything else BMP).
PictureFormat pictureFormatFor(const QString &selectedFilter, const QString &fileName);

// Appends ".jpg" or ".bmp" when the name does not contain it anywhere (case-sensitive, so
// "seal.JPG" becomes "seal.JPG.jpg" and "my.jpg.files" keeps its name).
QString pictureFileName(const QString &name, PictureFormat format);

// The file's bytes; empty for a null raster.
QByteArray encodePicture(const QImage &raster, PictureFormat format);

// Writes the file through a temporary file that replaces the old one only once complete, so a
// failed write leaves an existing file as it was. On failure says why in *error.
bool savePicture(const QImage &raster, const QString &fileName, PictureFormat format,
                 QString *error = nullptr);

} // namespace velunor
