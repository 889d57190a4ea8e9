#include "output/pictureexport.h"

#include "document/wholefile.h"
#include "output/bmpwriter.h"
#include "output/jpegwriter.h"
#include "output/rasterresolution.h"
#include "output/sealexport.h"

#include <QDir>
#include <QFileInfo>

namespace velunor {

QString pictureFilterName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return QStringLiteral("JPEG (*.jpg)");
    case PictureFormat::TransparentPng:
        return QStringLiteral("PNG с прозрачностью (*.png)");
    case PictureFormat::Bmp16:
        break;
    }
    return QStringLiteral("Bitmap 16 bit (*.bmp)");
}

QString pictureFilter()
{
    return pictureFilterName(PictureFormat::Bmp16) + QStringLiteral(";;") + pictureFilterName(PictureFormat::Jpeg) +
           QStringLiteral(";;") + pictureFilterName(PictureFormat::TransparentPng);
}

PictureFormat pictureFormatFor(const QString &selectedFilter, const QString &fileName)
{
    if (selectedFilter == pictureFilterName(PictureFormat::Jpeg))
        return PictureFormat::Jpeg;
    if (selectedFilter == pictureFilterName(PictureFormat::Bmp16))
        return PictureFormat::Bmp16;
    if (selectedFilter == pictureFilterName(PictureFormat::TransparentPng))
        return PictureFormat::TransparentPng;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::TransparentPng;
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? PictureFormat::Jpeg
                                                                             : PictureFormat::Bmp16;
}

QString pictureFileName(const QString &name, PictureFormat format)
{
    const QString extension = format == PictureFormat::Jpeg             ? QStringLiteral(".jpg")
                              : format == PictureFormat::TransparentPng ? QStringLiteral(".png")
                                                                        : QStringLiteral(".bmp");
    return name.contains(extension, Qt::CaseSensitive) ? name : name + extension;
}

QByteArray encodePicture(const QImage &raster, PictureFormat format, const PictureTrueSize &size)
{
    if (raster.isNull())
        return {};
    if (format == PictureFormat::Jpeg)
        return writeJpeg(raster, SealJpegQuality, jfifDensity(raster.width(), size.sealSizeMm));
    if (format == PictureFormat::TransparentPng)
        return transparentPng(raster, size.sealSizeMm, size.inkColor);
    // The raster's own 16-bit layout, whatever format the caller holds it in.
    return writeBmp(raster.format() == QImage::Format_RGB555 ? raster : raster.convertToFormat(QImage::Format_RGB555),
                    dotsPerMetre(raster.width(), size.sealSizeMm), dotsPerMetre(raster.height(), size.sealSizeMm));
}

bool savePicture(const QImage &raster, const QString &fileName, PictureFormat format, QString *error,
                 const PictureTrueSize &size)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Не удалось сохранить рисунок %1: %2").arg(QDir::toNativeSeparators(fileName), why);
        return false;
    };
    const QByteArray bytes = encodePicture(raster, format, size);
    if (bytes.isEmpty())
        return fail(QStringLiteral("нет рисунка печати"));
    QString why;
    if (!saveWholeFile(fileName, bytes, &why))
        return fail(why);
    return true;
}

} // namespace velunor
