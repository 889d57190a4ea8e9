// Raster export: the resolution every file carries, transparency against white, and the
// engraving raster's bits.

#include "document/sealdocument.h"
#include "output/engraving.h"
#include "output/pictureexport.h"
#include "output/sealexport.h"
#include "output/transparency.h"
#include "sampleseals.h"

#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Reads four bytes from the given offset as an unsigned big-endian number, which is how PNG stores
// its chunk fields.
uint32_t be32(const QByteArray &b, qsizetype at)
{
    return qFromBigEndian<uint32_t>(b.constData() + at);
}

// pHYs of a PNG: pixels per metre along x and y.
std::pair<uint32_t, uint32_t> pngDensity(const QByteArray &png)
{
    // The match lands on the chunk's type name, so its data follows directly: x density at +4, y
    // density at +8, and the unit byte at +12. A file without pHYs gives {0, 0}, which fails every
    // density check.
    const qsizetype at = png.indexOf("pHYs");
    if (at < 0)
        return {0, 0};
    EXPECT_EQ(png.at(at + 12), 1) << "unit must be the metre";
    return {be32(png, at + 4), be32(png, at + 8)};
}

int pngBitDepth(const QByteArray &png)
{
    // IHDR's data opens with a four-byte width and a four-byte height, so the bit-depth byte is
    // twelve bytes past the type name.
    return png.at(png.indexOf("IHDR") + 12);
}

// A white square with one ink rectangle spanning x from side/4 up to 3·side/4 and y from side/4 up
// to side/2. At side 100 that is x 25–74 and y 25–49.
QImage seal(int side, QRgb ink)
{
    QImage img(side, side, QImage::Format_RGB555);
    img.fill(Qt::white);
    for (int y = side / 4; y < side / 2; ++y)
        for (int x = side / 4; x < side * 3 / 4; ++x)
            img.setPixel(x, y, ink);
    return img;
}

} // namespace

TEST(ExportResolution, EveryPictureFileGivesTheSealSize)
{
    const QImage raster = seal(1000, qRgb(0, 0, 255));
    const PictureTrueSize size{40, 0xFF0000};
    // PNG: pHYs in pixels per metre.
    const QByteArray png = encodePicture(raster, PictureFormat::TransparentPng, size);
    // 1000 pixels across 40 mm is 25 pixels per millimetre, or 25000 per metre.
    const auto [px, py] = pngDensity(png);
    EXPECT_EQ(px, 25000u);
    EXPECT_EQ(py, 25000u);
    // Going back: 1000 pixels / 25000 per metre = 0.04 m, which is the 40 mm asked for.
    EXPECT_DOUBLE_EQ(1000.0 / px * 1000, 40.0);
    // BMP: biXPelsPerMeter and biYPelsPerMeter at offsets 38 and 42.
    const QByteArray bmp = encodePicture(raster, PictureFormat::Bmp16, size);
    // 28 is the bit-count field, and 38 and 42 are the density fields, all counted from the start
    // of the file (a 14-byte file header, then the info header).
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 38), 25000);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 42), 25000);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bmp.constData() + 28), 16) << "still the 16-bit BMP";
    // JPEG: JFIF density in dots per centimetre (unit 2): 250 dots per cm = 40 mm.
    const QByteArray jpg = encodePicture(raster, PictureFormat::Jpeg, size);
    // The identifier with its NUL is five bytes and the two-byte version follows it, so the unit
    // byte sits at +7 and the x and y densities at +8 and +10.
    const qsizetype jfif = jpg.indexOf(QByteArray("JFIF\0", 5));
    ASSERT_GT(jfif, 0);
    EXPECT_EQ(jpg.at(jfif + 7), 2);
    EXPECT_EQ(qFromBigEndian<uint16_t>(jpg.constData() + jfif + 8), 250);
    EXPECT_EQ(qFromBigEndian<uint16_t>(jpg.constData() + jfif + 10), 250);
    // Pixels stay as they were.
    QImage back;
    ASSERT_TRUE(back.loadFromData(bmp));
    // The comparison is made in RGB555 so the 16-bit BMP can match the source pixel for pixel.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB555), raster);
}

TEST(ExportResolution, JpegFallsBackToDotsPerInchWhenCentimetresAreNotWhole)
{
    // 1000 pixels over 42 mm: 238.1 per cm, 604.76 per inch.
    const QByteArray jpg = encodePicture(seal(1000, qRgb(0, 0, 0)), PictureFormat::Jpeg, {42, 0});
    const qsizetype jfif = jpg.indexOf(QByteArray("JFIF\0", 5));
    EXPECT_EQ(jpg.at(jfif + 7), 1);
    // 1000 pixels over 4.2 cm is not a whole count per centimetre, so the density falls back to
    // inches: 1000 / (42 / 25.4) = 604.76, which rounds to 605.
    EXPECT_EQ(qFromBigEndian<uint16_t>(jpg.constData() + jfif + 8), 605);
}

TEST(Transparency, PaperClearInkOpaqueTonesKeepTheInkColour)
{
    // Blue 192 in this byte order, the same colour as qRgb(0, 0, 192) in the cases below.
    const uint32_t blueInk = 0xC00000; // 0x00BBGGRR
    struct Case {
        QRgb pixel;
        QRgb colour;
        int alpha;
    } cases[] = {
        {qRgb(255, 255, 255), 0, 0},
        {qRgb(0, 0, 192), qRgb(0, 0, 192), 255},
        {qRgb(128, 128, 224), qRgb(0, 0, 192), 127}, // half way from paper to the ink
        {qRgb(255, 0, 0), qRgb(255, 0, 0), 255},     // another full colour stays opaque
        {qRgb(255, 128, 128), qRgb(255, 1, 1), 127}, // a pale red: red at half strength
    };
    for (const Case &c : cases) {
        const InkPixel p = inkPixel(c.pixel, blueInk);
        EXPECT_NEAR(p.alpha, c.alpha, 1) << std::hex << c.pixel;
        // A fully clear pixel's colour carries no meaning, so colour is checked only where some
        // alpha is expected, and only in its red and blue parts.
        if (c.alpha > 0) {
            EXPECT_NEAR(qRed(p.colour), qRed(c.colour), 2) << std::hex << c.pixel;
            EXPECT_NEAR(qBlue(p.colour), qBlue(c.colour), 2) << std::hex << c.pixel;
        }
    }
    QImage back;
    ASSERT_TRUE(back.loadFromData(transparentPng(seal(100, qRgb(0, 0, 192)), 40, blueInk)));
    // (2, 2) lies outside the ink rectangle of a 100-pixel seal, while (50, 30) lies inside x
    // 25–74 and y 25–49.
    EXPECT_EQ(qAlpha(back.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(back.pixel(50, 30)), 255);
}

TEST(Engraving, OneBitMirroredThresholdedRenderWithMarginAndResolution)
{
    const SealDocument doc = samples::rectangleWithPictures();
    ExportOptions options;
    options.format = ExportFormat::EngravingPng;
    options.engraving.dpi = 300;
    const QByteArray png = exportSeal(doc, QImage(), options);
    ASSERT_FALSE(png.isEmpty());
    EXPECT_EQ(pngBitDepth(png), 1);
    // 40 mm at 300 dpi is 40 / 25.4 × 300 = 472.44 pixels; the margin of 0.5 mm is about 5.9
    // pixels before rounding.
    const int n = pixelsAtDpi(40, 300);
    const int margin = pixelsAtDpi(0.5, 300);
    EXPECT_EQ(n, 472);
    QImage back;
    ASSERT_TRUE(back.loadFromData(png));
    ASSERT_EQ(back.size(), QSize(n + 2 * margin, n + 2 * margin));
    // 300 dpi / 0.0254 m per inch gives 11811 pixels per metre after rounding.
    EXPECT_EQ(pngDensity(png).first, uint32_t(std::lround(300 / 0.0254)));

    // The ink is the thresholded render, mirrored left to right; the margin is paper.
    const QImage render = drawSealRaster(doc, n);
    int inkSeen = 0, wrong = 0;
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            // Mirroring maps output column x to render column n − 1 − (x − margin): the first
            // column past the margin shows the render's last column.
            const int sx = n - 1 - (x - margin), sy = y - margin;
            const bool inside = sx >= 0 && sy >= 0 && sx < n && sy < n;
            const bool want = inside && inkPixel(render.pixel(sx, sy), doc.inkColor).alpha >= 128;
            const bool got = qGray(back.pixel(x, y)) < 128;
            wrong += want != got ? 1 : 0;
            inkSeen += got ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inkSeen, 1000);

    // Negative and unmirrored: the plain render's paper is ink.
    options.engraving.negative = true;
    options.engraving.mirror = false;
    options.engraving.marginMm = 0;
    ASSERT_TRUE(back.loadFromData(exportSeal(doc, QImage(), options)));
    ASSERT_EQ(back.size(), QSize(n, n));
    // With no margin, the render's paper corner becomes ink once the picture is negative.
    EXPECT_EQ(qGray(back.pixel(0, 0)) < 128, true);
    int agree = 0;
    // Every third row and column is sampled: for n = 472 that is (472 + 2) / 3 = 158 samples per
    // axis, and every one of them must agree.
    for (int y = 0; y < n; y += 3)
        for (int x = 0; x < n; x += 3)
            agree += (qGray(back.pixel(x, y)) < 128) == (inkPixel(render.pixel(x, y), doc.inkColor).alpha < 128);
    EXPECT_EQ(agree, ((n + 2) / 3) * ((n + 2) / 3));
}

TEST(Engraving, BmpIsOneBitWithTheResolution)
{
    ExportOptions options;
    options.format = ExportFormat::EngravingBmp;
    options.engraving.dpi = 1200;
    const QByteArray bmp = exportSeal(SealDocument(), QImage(), options);
    ASSERT_GT(bmp.size(), 54);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bmp.constData() + 28), 1);
    // 1200 / 0.0254 gives 47244 pixels per metre; offset 18 below is the width.
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 38), int32_t(std::lround(1200 / 0.0254)));
    // The seal and both margins rounded once: 41 mm is 1937 pixels (margins rounded one by one
    // made 1938).
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 18), pixelsAtDpi(41, 1200));
    EXPECT_EQ(pixelsAtDpi(41, 1200), 1937);
}

TEST(Export, RefusesWhatCannotBeWritten)
{
    QString error;
    ExportOptions options;
    options.source = ExportSource::Raster;
    // A raster export with a null picture gives no bytes and puts the reason in error.
    EXPECT_TRUE(exportSeal(SealDocument(), QImage(), options, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Создайте печать!"));
    options.source = ExportSource::Design;
    options.format = ExportFormat::EngravingPng;
    // A resolution of zero is refused before any drawing is made.
    options.engraving.dpi = 0;
    EXPECT_TRUE(exportSeal(SealDocument(), QImage(), options, &error).isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Разрешение гравировки")));
}
