/*
 * Checks writePng, which stores pictures with few colours through a palette form. paletteForm
 * picks one-bit for two colours or fewer, eight-bit for a few more, and keeps 32-bit colour for a
 * photograph. Every form must convert back to the same pixels, keep the resolution, and survive a
 * write and a read through Qt. When the caller hands over a picture it owns alone, the form reuses
 * its memory. A seal written this way is smaller than Qt's 24-bit file, and a read-only device
 * makes the write fail.
 */
#include "document/sealdocument.h"
#include "output/pngwriter.h"
#include "render/preview.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The document is taken by value, and preview draws it into a square 32-bit picture of the given
// side.
QImage render(SealDocument doc, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    preview(doc, image, true);
    return image;
}

struct Written {
    QImage decoded;
    qsizetype bytes = 0;
};

// Writes with writePng, then decodes with Qt. The byte count is kept for size comparisons.
Written roundTrip(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writePng(image, buffer));
    Written w;
    w.decoded = QImage::fromData(bytes, "PNG");
    w.bytes = bytes.size();
    return w;
}

} // namespace

TEST(PngWriter, FewColoursGetAPaletteAndEveryPixelSurvives)
{
    SealDocument red;
    // A frame colour other than black adds a third colour to the seal.
    red.frameColor = 0x0000FF;
    QImage photo(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) & 0xFF)); // 851 colours
    QImage white(9, 5, QImage::Format_RGB32);
    white.fill(Qt::white);

    struct Case {
        const char *name;
        QImage image;
        QImage::Format format; // of the palette form
        int colours;
    };
    // Two colours, including a plain white picture, give a one-bit form. Three give eight bits.
    // The photograph's 851 colours keep 32-bit colour.
    const Case cases[] = {
        {"black seal, odd width", render(SealDocument(), 601), QImage::Format_Mono, 2},
        {"black seal, red frame", render(red, 400), QImage::Format_Indexed8, 3},
        {"one colour", white, QImage::Format_Mono, 2},
        {"photograph", photo, QImage::Format_RGB32, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage palette = paletteForm(c.image);
        EXPECT_EQ(palette.format(), c.format);
        // A count of 0 leaves the palette size unchecked.
        if (c.colours > 0) {
            EXPECT_EQ(palette.colorCount(), c.colours);
        }
        // The palette form must be lossless: converted back, every pixel equals the original.
        EXPECT_EQ(palette.convertToFormat(QImage::Format_RGB32), c.image);
        const Written w = roundTrip(c.image);
        ASSERT_FALSE(w.decoded.isNull());
        EXPECT_EQ(w.decoded.convertToFormat(QImage::Format_RGB32), c.image);
    }
}

// A picture handed over may lend its memory to its palette form; one that is shared must not.
TEST(PngWriter, APictureHandedOverLendsItsMemoryOnlyWhenNoOneElseHasIt)
{
    SealDocument red;
    red.frameColor = 0x0000FF;
    QImage narrow(1, 9, QImage::Format_RGB32);
    for (int y = 0; y < narrow.height(); ++y)
        narrow.setPixel(0, y, y % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    struct Case {
        const char *name;
        QImage expected;
        QImage::Format format;
    };
    const Case cases[] = {
        {"two colours, odd width", render(SealDocument(), 301), QImage::Format_Mono},
        {"two colours, one pixel wide", narrow, QImage::Format_Mono},
        {"three colours", render(red, 301), QImage::Format_Indexed8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // copy() gives a picture with its own memory and no other holder, whose address is
        // recorded.
        QImage own = c.expected.copy();
        const uchar *memory = own.constBits();
        const QImage form = paletteForm(std::move(own));
        // Moving leaves the source null, so the caller no longer holds the memory.
        EXPECT_TRUE(own.isNull());
        EXPECT_EQ(form.format(), c.format);
        // Same address: the palette rows were written into the handed-over buffer.
        EXPECT_EQ(form.constBits(), memory);
        EXPECT_EQ(form.convertToFormat(QImage::Format_RGB32), c.expected);
        // The palette order matches the one built from a picture that was not handed over.
        EXPECT_EQ(form.colorTable(), paletteForm(c.expected).colorTable());

        QImage shared = c.expected.copy();
        // other shares the data, so paletteForm must allocate new memory and leave other's pixels
        // as they were.
        const QImage other = shared;
        const QImage sharedForm = paletteForm(std::move(shared));
        EXPECT_NE(sharedForm.constBits(), other.constBits());
        EXPECT_EQ(sharedForm.convertToFormat(QImage::Format_RGB32), c.expected);
        EXPECT_EQ(other, c.expected);
    }
}

TEST(PngWriter, ThePaletteFormKeepsThePicturesResolution)
{
    // A seal at true size: 40 mm across 1000 pixels is 25 000 pixels per metre. Each palette
    // form (one bit, eight bits, the picture itself) must carry it into the file.
    SealDocument red;
    red.frameColor = 0x0000FF;
    QImage photo(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            photo.setPixel(x, y, qRgb(x * 16, y * 16, 7));
    // The loop variable is a copy, so setting its resolution leaves the list's pictures alone.
    for (QImage image : {render(SealDocument(), 120), render(red, 120), photo}) {
        SCOPED_TRACE(image.width());
        image.setDotsPerMeterX(25000);
        image.setDotsPerMeterY(25000);
        const Written w = roundTrip(image);
        ASSERT_FALSE(w.decoded.isNull());
        EXPECT_EQ(w.decoded.dotsPerMeterX(), 25000);
        EXPECT_EQ(w.decoded.dotsPerMeterY(), 25000);
    }
}

TEST(PngWriter, ASealsPaletteFileIsSmallerThanTwentyFourBits)
{
    const QImage seal = render(SealDocument(), 1000);
    QByteArray rgb;
    QBuffer buffer(&rgb);
    buffer.open(QIODevice::WriteOnly);
    // Qt saves the 32-bit seal as a full-colour PNG, the size to beat.
    seal.save(&buffer, "PNG");
    EXPECT_LT(roundTrip(seal).bytes, rgb.size());
}

TEST(PngWriter, AFailingDeviceIsReported)
{
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    // The device is open only for reading, so writePng must return false.
    EXPECT_FALSE(writePng(render(SealDocument(), 50), readOnly));
}
