#include "output/bmpwriter.h"

#include "document/bytestream.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>

namespace velunor {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

qsizetype bmpStride(int width, int bits)
{
    return ((qsizetype(width) * bits + 31) / 32) * 4;
}

} // namespace

int bmpBitDepth(const QImage &image)
{
    if (image.isNull())
        return 0;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return 8;
    case QImage::Format_RGB555:
        return 16;
    default:
        return 24;
    }
}

qsizetype bmpFileSize(const QImage &image)
{
    const int bits = bmpBitDepth(image);
    if (bits == 0)
        return 0;
    qsizetype paletteSize = 0;
    if (bits == 1)
        paletteSize = 2;
    else if (bits == 8)
        paletteSize = std::clamp<qsizetype>(image.colorTable().size(), 1, 256);
    return FileHeaderSize + InfoHeaderSize + paletteSize * 4 + bmpStride(image.width(), bits) * image.height();
}

bool writeBmp(const QImage &source, QIODevice &device, int32_t pelsPerMetreX, int32_t pelsPerMetreY)
{
    const int bits = bmpBitDepth(source);
    if (bits == 0)
        return false;

    QImage image = source;
    QList<QRgb> palette;
    switch (bits) {
    case 1:
        if (source.format() != QImage::Format_Mono)
            image = source.convertToFormat(QImage::Format_Mono);
        palette = source.colorTable();
        while (palette.size() < 2)
            palette.append(palette.isEmpty() ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        palette.resize(2);
        break;
    case 8:
        palette = source.colorTable();
        if (palette.isEmpty())
            palette.append(qRgb(0, 0, 0));
        palette.resize(qMin<qsizetype>(palette.size(), 256));
        break;
    default:
        break; // 16 bits as they are; 24 bits converted strip by strip below
    }

    const int w = image.width(), h = image.height();
    const qsizetype stride = bmpStride(w, bits);
    const qsizetype pixelOffset = FileHeaderSize + InfoHeaderSize + palette.size() * 4;
    const qsizetype imageSize = stride * h;

    QByteArray header;
    header.reserve(pixelOffset);
    ByteWriter wr(header);
    wr.u8('B');
    wr.u8('M');
    wr.u32(uint32_t(pixelOffset + imageSize));
    wr.u32(0); // reserved
    wr.u32(uint32_t(pixelOffset));

    wr.u32(InfoHeaderSize);
    wr.i32(w);
    wr.i32(h); // positive: bottom-up rows
    wr.u8(1);  // planes
    wr.u8(0);
    wr.u8(uint8_t(bits));
    wr.u8(0);
    wr.u32(0); // BI_RGB
    wr.u32(uint32_t(imageSize));
    wr.i32(pelsPerMetreX);
    wr.i32(pelsPerMetreY);
    wr.u32(uint32_t(palette.size()));
    wr.u32(0); // all colours important

    for (QRgb c : palette) {
        wr.u8(uint8_t(qBlue(c)));
        wr.u8(uint8_t(qGreen(c)));
        wr.u8(uint8_t(qRed(c)));
        wr.u8(0);
    }
    if (device.write(header) != header.size())
        return false;

    // Rows: QImage keeps the pixel layout BMP uses for these formats (MSB-first bits, bytes,
    // little-endian 5-5-5 words, B-G-R triples), so each row is a copy plus zero padding. Rows
    // are written bottom-up, a strip of them at a time.
    const qsizetype rowBytes = (qsizetype(w) * bits + 7) / 8;
    constexpr int StripRows = 64;
    QByteArray strip;
    for (int bottom = h - 1; bottom >= 0; bottom -= StripRows) {
        const int top = std::max(0, bottom - StripRows + 1);
        // 24 bits: this strip of the picture in B-G-R order (a 32-bit picture's pixels simply lose
        // their fourth byte).
        const bool direct32 = image.format() == QImage::Format_RGB32;
        const QImage rows = bits == 24 && !direct32
                                ? image.copy(0, top, w, bottom - top + 1).convertToFormat(QImage::Format_BGR888)
                                : QImage();
        strip.fill('\0', stride * (bottom - top + 1));
        char *dst = strip.data();
        for (int y = bottom; y >= top; --y, dst += stride) {
            if (bits == 24 && direct32) {
                const QRgb *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = 0; x < w; ++x) {
                    dst[3 * x] = char(qBlue(in[x]));
                    dst[3 * x + 1] = char(qGreen(in[x]));
                    dst[3 * x + 2] = char(qRed(in[x]));
                }
                continue;
            }
            std::memcpy(dst, bits == 24 ? rows.constScanLine(y - top) : image.constScanLine(y), size_t(rowBytes));
            if (bits == 1 && w % 8 != 0) {
                // Bits past the right edge are undefined in a QImage; keep the file deterministic.
                dst[rowBytes - 1] &= char(uint8_t(0xFF << (8 - w % 8)));
            }
        }
        if (device.write(strip) != strip.size())
            return false;
    }
    return true;
}

QByteArray writeBmp(const QImage &source, int32_t pelsPerMetreX, int32_t pelsPerMetreY)
{
    QByteArray out;
    const int bits = bmpBitDepth(source);
    if (bits == 0)
        return out;
    out.reserve(FileHeaderSize + InfoHeaderSize + 256 * 4 + bmpStride(source.width(), bits) * source.height());
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    writeBmp(source, buffer, pelsPerMetreX, pelsPerMetreY);
    return out;
}

} // namespace velunor
