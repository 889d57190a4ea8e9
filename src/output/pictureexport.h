#pragma once
// "Сохранить рисунок печати": the seal raster as a 16-bit BMP, a quality-90 baseline JPEG or a
// PNG with transparency, each carrying the resolution that gives the seal's size.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

namespace velunor {

enum class PictureFormat { Bmp16, Jpeg, TransparentPng };

// The save dialog's filter: BMP, JPEG, PNG with transparency.
QString pictureFilter();
QString pictureFilterName(PictureFormat format);

// The format of the dialog's chosen filter; without a known filter, the file name's extension
// decides (".jpg" or ".jpeg" in any case gives JPEG, ".png" PNG, anything else BMP).
PictureFormat pictureFormatFor(const QString &selectedFilter, const QString &fileName);

// Appends ".jpg", ".bmp" or ".png" when the name does not contain it anywhere (case-sensitive, so
// "seal.JPG" becomes "seal.JPG.jpg" and "my.jpg.files" keeps its name).
QString pictureFileName(const QString &name, PictureFormat format);

// What the file needs besides the pixels: the seal's side (for the resolution; 0 writes none)
// and the ink colour (for transparency).
struct PictureTrueSize {
    double sealSizeMm = 0;
    uint32_t inkColor = 0;
};

// The file's bytes; empty for a null raster.
QByteArray encodePicture(const QImage &raster, PictureFormat format, const PictureTrueSize &size = {});

// Writes the file through a temporary file that replaces the old one only once complete, so a
// failed write leaves an existing file as it was. On failure says why in *error.
bool savePicture(const QImage &raster, const QString &fileName, PictureFormat format, QString *error = nullptr,
                 const PictureTrueSize &size = {});

} // namespace velunor
