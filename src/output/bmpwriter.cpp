#include "output/bmpwriter.h"

#include "document/bytestream.h"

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

QByteArray writeBmp(const QImage &source, int32_t pelsPerMetreX, int32_t pelsPerMetreY)
{
    const int bits = bmpBitDepth(source);
    if (bits == 0)
        return {};

    QImage image;
    QList<QRgb> palette;
    switch (bits) {
    case 1:
        image = source.format() == QImage::Format_Mono ? source : source.convertToFormat(QImage::Format_Mono);
        palette = source.colorTable();
        while (palette.size() < 2)
            palette.append(palette.isEmpty() ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        palette.resize(2);
        break;
    case 8:
        image = source;
        palette = source.colorTable();
        if (palette.isEmpty())
            palette.append(qRgb(0, 0, 0));
        palette.resize(qMin<qsizetype>(palette.size(), 256));
        break;
    case 16:
        image = source;
        break;
    default:
        image = source.convertToFormat(QImage::Format_BGR888);
        break;
    }

    const int w = image.width(), h = image.height();
    const qsizetype stride = bmpStride(w, bits);
    const qsizetype pixelOffset = FileHeaderSize + InfoHeaderSize + palette.size() * 4;
    const qsizetype imageSize = stride * h;

    QByteArray out;
    out.reserve(pixelOffset + imageSize);
    ByteWriter wr(out);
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

    // Rows: QImage keeps the pixel layout BMP uses for these formats (MSB-first bits, bytes,
    // little-endian 5-5-5 words, B-G-R triples), so each row is a copy plus zero padding.
    const qsizetype rowBytes = (qsizetype(w) * bits + 7) / 8;
    const qsizetype headerEnd = out.size();
    out.resize(headerEnd + imageSize, '\0');
    char *dst = out.data() + headerEnd;
    for (int y = h - 1; y >= 0; --y, dst += stride)
        std::memcpy(dst, image.constScanLine(y), size_t(rowBytes));
    if (bits == 1 && w % 8 != 0) {
        // Bits past the right edge are undefined in a QImage; keep the file deterministic.
        const uint8_t keep = uint8_t(0xFF << (8 - w % 8));
        for (qsizetype row = 0; row < h; ++row)
            out[headerEnd + row * stride + rowBytes - 1] &= char(keep);
    }
    return out;
}

} // namespace velunor
