#include "output/pngfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileDevice>
#include <QImageWriter>
#include <QSysInfo>
#include <algorithm>
#include <png.h>
#include <vector>

namespace velunor {

namespace {

extern "C" void writeToDevice(png_structp png, png_bytep data, size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "the device took fewer bytes");
}

extern "C" void flushNothing(png_structp)
{
}

// Errors end the file quietly (the caller reports them); warnings are dropped, as Qt does.
extern "C" void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

extern "C" void ignoreWarning(png_structp, png_const_charp)
{
}

// The formats and properties for which the calls below are exactly Qt's.
bool writtenHere(const QImage &image)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_Mono && format != QImage::Format_Indexed8 && format != QImage::Format_RGB32)
        return false;
    return !image.colorSpace().isValid() && image.textKeys().isEmpty() && image.offset().isNull();
}

struct Header {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitsPerChannel = 8;
    png_color palette[256];
    png_byte alpha[256];
    int paletteSize = 0;
    int alphaCount = 0;
};

// The libpng calls alone: a libpng error comes back here by longjmp, so nothing in this frame
// needs destroying.
bool writeRows(const QImage &image, const Header &header, png_bytepp rows, QIODevice &device)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
#ifdef PNG_BENIGN_ERRORS_SUPPORTED
    png_set_benign_errors(png, 1);
#endif
    png_set_write_fn(png, &device, writeToDevice, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), header.bitsPerChannel,
                 header.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (header.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, header.palette, header.paletteSize);
        if (header.alphaCount > 0)
            png_set_tRNS(png, info, header.alpha, header.alphaCount, nullptr);
    }
    // Qt's pixels are ARGB words: BGRA bytes on little-endian machines.
    if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        png_set_swap_alpha(png);
    else
        png_set_bgr(png);
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (image.depth() != 1)
        png_set_packing(png);
    if (header.colourType == PNG_COLOR_TYPE_RGB)
        png_set_filler(png, 0, QSysInfo::ByteOrder == QSysInfo::BigEndian ? PNG_FILLER_BEFORE : PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool encodePng(const QImage &image, QIODevice &device)
{
    if (!writtenHere(image)) {
        QImageWriter writer(&device, "png");
        return writer.write(image);
    }
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly))
        return false;
    if (!device.isWritable())
        return false;

    // The same choices as Qt's writer: an eight-bit grey ramp is written as grey, other
    // palettes as palettes; 32-bit pictures as RGB without alpha.
    Header header;
    if (image.format() == QImage::Format_RGB32) {
        header.colourType = PNG_COLOR_TYPE_RGB;
    } else if (image.isGrayscale()) {
        header.colourType = PNG_COLOR_TYPE_GRAY;
    } else {
        header.colourType = PNG_COLOR_TYPE_PALETTE;
        header.paletteSize = std::min(256, image.colorCount());
        for (int i = 0; i < header.paletteSize; ++i) {
            const QRgb colour = image.color(i);
            header.palette[i] = {png_byte(qRed(colour)), png_byte(qGreen(colour)), png_byte(qBlue(colour))};
            header.alpha[i] = png_byte(qAlpha(colour));
            if (header.alpha[i] < 255)
                header.alphaCount = i + 1;
        }
    }
    header.bitsPerChannel = image.format() == QImage::Format_Mono ? 1 : 8;

    std::vector<png_bytep> rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(image.constScanLine(y));
    if (!writeRows(image, header, rows.data(), device))
        return false;
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        file->flush();
    return true;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return encodePng(image, buffer) ? bytes : QByteArray();
}

} // namespace velunor
