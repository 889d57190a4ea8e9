/*
 * Checks that encodePng writes the very bytes QImageWriter writes for the same picture. Each case
 * is encoded twice, once by encodePng and once by Qt, and the two byte arrays are compared.
 * Pictures cover one-bit and eight-bit palettes, 32-bit colour, resolution, and pictures carrying
 * alpha, 24 bits, text, an offset or a colour space. A second test covers devices that are
 * read-only, closed, or fail part way through a write, and the null picture.
 */
#include "output/pngfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// EXPECT_TRUE does not stop the test, so a failed encode still returns whatever bytes reached the
// buffer.
QByteArray ours(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(encodePng(image, buffer));
    return bytes;
}

// Qt's own writer gives the reference bytes that encodePng must match.
QByteArray qts(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "png").write(image));
    return bytes;
}

// Each pixel takes index (x * 7 + y * 3) / 5 modulo the palette size; for example (1, 1) gives 10
// / 5 = 2, so index 0 in a two-colour palette.
QImage withPalette(int width, int height, QImage::Format format, const QList<QRgb> &colours)
{
    QImage image(width, height, format);
    image.setColorTable(colours);
    // Rows are zeroed before the indices are set.
    image.fill(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x * 7 + y * 3) / 5 % colours.size()));
    return image;
}

// qRgba keeps only the low eight bits of each channel, so x * 5 wraps past x = 51. Alpha varies
// along x but is only kept by formats that store it.
QImage photo(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 9, (x ^ y) & 0xFF, 128 + (x & 127)));
    return image;
}

} // namespace

// Files written here must be the very bytes Qt's writer makes, for every picture this program
// writes and for the odd ones that are handed back to Qt.
TEST(PngFile, BytesAreQtsOwn)
{
    QImage withResolution = withPalette(33, 9, QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Different horizontal and vertical resolutions check that both are written separately.
    withResolution.setDotsPerMeterX(25000);
    withResolution.setDotsPerMeterY(12000);
    QImage wide = photo(20, 20, QImage::Format_RGB32);
    // Only the horizontal resolution is changed; the vertical one keeps its default.
    wide.setDotsPerMeterX(1000);
    QList<QRgb> greyRamp;
    // Four near-black greys form a grey palette.
    for (int i = 0; i < 4; ++i)
        greyRamp.append(qRgb(i, i, i));
    QImage withText = photo(8, 8, QImage::Format_RGB32);
    withText.setText(QStringLiteral("Title"), QStringLiteral("seal"));
    QImage withOffset = withPalette(8, 8, QImage::Format_Indexed8, {qRgb(1, 2, 3), qRgb(4, 5, 6)});
    withOffset.setOffset(QPoint(3, 4));
    QImage withColourSpace = photo(8, 8, QImage::Format_RGB32);
    withColourSpace.setColorSpace(QColorSpace::SRgb);

    struct Case {
        const char *name;
        QImage image;
    };
    const Case cases[] = {
        {"one bit, odd width", withPalette(601, 7, QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)})},
        {"one bit, resolution", withResolution},
        {"one bit, translucent second colour",
         withPalette(16, 3, QImage::Format_Mono, {qRgb(0, 0, 255), qRgba(255, 0, 0, 40)})},
        {"eight bits, three colours",
         withPalette(51, 13, QImage::Format_Indexed8, {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)})},
        {"eight bits, grey ramp", withPalette(20, 5, QImage::Format_Indexed8, greyRamp)},
        {"eight bits, 256 colours", withPalette(64, 64, QImage::Format_Indexed8,
                                                [] {
                                                    QList<QRgb> all;
                                                    for (int i = 0; i < 256; ++i)
                                                        all.append(qRgb(i, 255 - i, i / 2));
                                                    return all;
                                                }())},
        {"32 bits", photo(97, 31, QImage::Format_RGB32)},
        {"32 bits, resolution", wide},
        {"handed to Qt: alpha", photo(9, 9, QImage::Format_ARGB32)},
        {"handed to Qt: 24 bits", photo(9, 9, QImage::Format_RGB888)},
        {"handed to Qt: text", withText},
        {"handed to Qt: offset", withOffset},
        {"handed to Qt: colour space", withColourSpace},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = qts(c.image);
        // A non-empty reference keeps the comparison from passing on two empty results.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(ours(c.image), expected);
    }
}

TEST(PngFile, DevicesThatCannotTakeTheFileAreReported)
{
    const QImage image = withPalette(40, 40, QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)});

    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    // A device open only for reading cannot take the file, so the call returns false.
    EXPECT_FALSE(encodePng(image, readOnly));

    // A closed device is opened for writing, as Qt's writer does.
    QByteArray opened;
    QBuffer closed(&opened);
    // The device was never opened; encodePng opens it and the bytes still match Qt's.
    EXPECT_TRUE(encodePng(image, closed));
    EXPECT_EQ(opened, qts(image));

    // A device that fails part way: the write error ends the file with false.
    class Full : public QBuffer {
    protected:
        qint64 writeData(const char *data, qint64 length) override
        {
            // Once more than 100 bytes are held, every write fails with -1. The 300 by 300 picture
            // needs far more than that.
            return size() > 100 ? -1 : QBuffer::writeData(data, length);
        }
    };
    Full full;
    full.open(QIODevice::WriteOnly);
    EXPECT_FALSE(encodePng(photo(300, 300, QImage::Format_RGB32), full));

    // A null picture is refused even though the device can take writes.
    EXPECT_FALSE(encodePng(QImage(), closed));
}
