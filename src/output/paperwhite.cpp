#include "output/paperwhite.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace velunor {

QImage onWhitePaper(const QImage &image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

QImage decodePngOrJpeg(const QByteArray &bytes)
{
    const char *format = bytes.startsWith("\x89PNG\r\n\x1a\n") ? "png"
                         : bytes.startsWith("\xFF\xD8\xFF")    ? "jpeg"
                                                               : nullptr;
    if (!format)
        return {};
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image))
        return {};
    return onWhitePaper(image);
}

} // namespace velunor
