#include "output/bmpreader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <bit>
#include <cstring>

namespace velunor {

namespace {

constexpr qsizetype FileHeaderSize = 14;
constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitfields = 3;
constexpr uint32_t BiAlphaBitfields = 6;

struct Fail {
    QString message;
};

uint32_t readU32(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint32>(d.constData() + at);
}

uint16_t readU16(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint16>(d.constData() + at);
}

// Scales one colour channel given by a bit mask to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    int value(uint32_t pixel) const
    {
        if (!max)
            return 0;
        return int(((pixel & mask) >> shift) * 255u / max);
    }
};

QImage decodeWithQt(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoTransform(false);
    return reader.read();
}

QImage decode(const QByteArray &d)
{
    if (d.size() < FileHeaderSize + 12)
        throw Fail{QStringLiteral("слишком короткий файл (%1 байт)").arg(d.size())};
    if (d[0] != 'B' || d[1] != 'M')
        throw Fail{QStringLiteral("нет подписи BM")};
    const uint32_t pixelOffset = readU32(d, 10);
    const uint32_t headerSize = readU32(d, 14);
    if (headerSize == 12)
        return decodeWithQt(d); // OS/2 core header
    if (headerSize < 40 || headerSize > uint32_t(d.size() - FileHeaderSize))
        throw Fail{QStringLiteral("неверный размер заголовка (%1)").arg(headerSize)};

    const int32_t width = int32_t(readU32(d, 18));
    const int32_t rawHeight = int32_t(readU32(d, 22));
    const uint16_t planes = readU16(d, 26);
    const uint16_t bits = readU16(d, 28);
    const uint32_t compression = readU32(d, 30);
    const uint32_t coloursUsed = readU32(d, 46);

    if (width <= 0 || width > MaxBmpSide || rawHeight == 0 || rawHeight < -MaxBmpSide || rawHeight > MaxBmpSide)
        throw Fail{QStringLiteral("недопустимые размеры %1 × %2").arg(width).arg(rawHeight)};
    if (planes != 1)
        throw Fail{QStringLiteral("число плоскостей %1 вместо 1").arg(planes)};
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;

    const bool bitfields = compression == BiBitfields || compression == BiAlphaBitfields;
    if (compression != BiRgb && !(bitfields && (bits == 16 || bits == 32))) {
        QImage img = decodeWithQt(d);
        if (img.isNull())
            throw Fail{QStringLiteral("неподдерживаемое сжатие %1 при %2 бит на точку").arg(compression).arg(bits)};
        return img;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw Fail{QStringLiteral("неподдерживаемая глубина цвета: %1 бит").arg(bits)};

    // Bit-field masks follow a 40-byte header; larger headers carry them inside.
    qsizetype tableStart = FileHeaderSize + headerSize;
    uint32_t masks[3] = {0, 0, 0};
    if (bitfields) {
        const qsizetype maskAt = headerSize == 40 ? tableStart : FileHeaderSize + 40;
        const int maskCount = compression == BiAlphaBitfields && headerSize == 40 ? 4 : 3;
        if (maskAt + 4 * maskCount > d.size())
            throw Fail{QStringLiteral("обрезаны маски цветов")};
        for (int i = 0; i < 3; ++i)
            masks[i] = readU32(d, maskAt + 4 * i);
        if (headerSize == 40)
            tableStart += 4 * maskCount;
    } else if (bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
    }

    QList<QRgb> palette;
    if (bits <= 8) {
        const uint32_t maxColours = 1u << bits;
        const uint32_t count = coloursUsed == 0 ? maxColours : coloursUsed;
        if (count > maxColours)
            throw Fail{QStringLiteral("палитра из %1 цветов при %2 бит на точку").arg(count).arg(bits)};
        if (tableStart + qsizetype(count) * 4 > d.size())
            throw Fail{QStringLiteral("обрезана палитра")};
        palette.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const qsizetype at = tableStart + qsizetype(i) * 4;
            palette.append(qRgb(uint8_t(d[at + 2]), uint8_t(d[at + 1]), uint8_t(d[at])));
        }
    }

    const qsizetype stride = ((qsizetype(width) * bits + 31) / 32) * 4;
    const qsizetype needed = stride * height;
    if (pixelOffset < FileHeaderSize + headerSize || pixelOffset > uint32_t(d.size()) ||
        needed > d.size() - qsizetype(pixelOffset))
        throw Fail{QStringLiteral("данных точек меньше, чем нужно для %1 × %2 при %3 бит на точку")
                       .arg(width)
                       .arg(height)
                       .arg(bits)};

    const auto row = [&](int y) {
        const int fileRow = bottomUp ? height - 1 - y : y;
        return reinterpret_cast<const uint8_t *>(d.constData()) + pixelOffset + qsizetype(fileRow) * stride;
    };

    QImage img;
    switch (bits) {
    case 1: {
        img = QImage(width, height, QImage::Format_Mono);
        while (palette.size() < 2)
            palette.append(palette.isEmpty() ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        img.setColorTable(palette);
        const size_t rowBytes = size_t((width + 7) / 8);
        for (int y = 0; y < height; ++y)
            std::memcpy(img.scanLine(y), row(y), rowBytes);
        break;
    }
    case 4:
    case 8: {
        img = QImage(width, height, QImage::Format_Indexed8);
        int maxIndex = 0;
        for (int y = 0; y < height; ++y) {
            const uint8_t *src = row(y);
            uint8_t *dst = img.scanLine(y);
            for (int x = 0; x < width; ++x) {
                dst[x] = bits == 8 ? src[x] : uint8_t((x % 2 == 0) ? src[x / 2] >> 4 : src[x / 2] & 0x0F);
                maxIndex = qMax(maxIndex, int(dst[x]));
            }
        }
        while (palette.size() <= maxIndex)
            palette.append(qRgb(0, 0, 0));
        img.setColorTable(palette);
        break;
    }
    case 16: {
        const bool rgb555 = masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F;
        const bool rgb565 = masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
        if (rgb555 || rgb565) {
            img = QImage(width, height, rgb555 ? QImage::Format_RGB555 : QImage::Format_RGB16);
            for (int y = 0; y < height; ++y) {
                const uint8_t *src = row(y);
                auto *dst = reinterpret_cast<uint16_t *>(img.scanLine(y));
                for (int x = 0; x < width; ++x)
                    dst[x] = uint16_t((src[2 * x] | src[2 * x + 1] << 8) & (rgb555 ? 0x7FFF : 0xFFFF));
            }
            break;
        }
        [[fallthrough]];
    }
    default: {
        img = QImage(width, height, QImage::Format_RGB32);
        const Channel r(masks[0]), g(masks[1]), b(masks[2]);
        const int bytesPerPixel = bits / 8;
        for (int y = 0; y < height; ++y) {
            const uint8_t *src = row(y);
            auto *dst = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uint8_t *p = src + qsizetype(x) * bytesPerPixel;
                if (bits == 24) {
                    dst[x] = qRgb(p[2], p[1], p[0]);
                } else {
                    uint32_t v = p[0] | uint32_t(p[1]) << 8;
                    if (bits == 32)
                        v |= uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                    dst[x] = qRgb(r.value(v), g.value(v), b.value(v));
                }
            }
        }
        break;
    }
    }
    if (img.isNull())
        throw Fail{QStringLiteral("не хватает памяти для %1 × %2").arg(width).arg(height)};
    return img;
}

} // namespace

std::optional<QImage> readBmp(const QByteArray &data, QString *error)
{
    try {
        QImage img = decode(data);
        if (img.isNull())
            throw Fail{QStringLiteral("изображение не читается")};
        return img;
    } catch (const Fail &f) {
        if (error)
            *error = f.message;
        return std::nullopt;
    }
}

} // namespace velunor
