/*
 * Checks the BMP writer and reader against the file format and Qt's own decoder. The writer tests
 * check every header field, row padding to 4 bytes and bottom-up order. They cover 1-bit, 8-bit,
 * 16-bit and 24-bit depths, with 32-bit pictures written at 24 bits. The reader must read back
 * what the writer writes, including format and palette, and also read top-down, 32-bit and 4-bit
 * files. It refuses damaged files with a reason. bmpFileSize must predict the written size, and
 * streaming to a device must give the same bytes as writing to memory.
 */
#include "fixtures.h"
#include "output/bmpreader.h"
#include "output/bmpwriter.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// Each channel keeps only its top five bits (& 0xF8), so the colours survive conversion to RGB555
// exactly.
QImage pattern(QImage::Format format, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 40) & 0xF8, (y * 60) & 0xF8, ((x ^ y) * 24) & 0xF8));
    return img.convertToFormat(format);
}

// Index 1 wherever (x * 7 + y * 3) % 5 is below 2, which is two of every five pixels.
QImage mask(int w, int h, QList<QRgb> palette)
{
    QImage img(w, h, QImage::Format_Mono);
    img.setColorTable(palette);
    img.fill(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 7 + y * 3) % 5 < 2)
                img.setPixel(x, y, 1);
    return img;
}

// A second decoder (Qt's) must see the same colours: the files are ordinary BMPs.
QImage decodeWithQt(const QByteArray &bmp)
{
    QBuffer buffer;
    buffer.setData(bmp);
    buffer.open(QIODevice::ReadOnly);
    // The format is named, so Qt does not guess the type from the data.
    QImageReader reader(&buffer, "bmp");
    return reader.read();
}

// Decoders widen 5-bit channels differently, so 16-bit pictures compare their top five bits.
void expectSameColours(const QImage &a, const QImage &b, QRgb significant = 0xFFFFFFFF)
{
    // ASSERT inside a void helper ends only the helper; the caller's loop goes on.
    ASSERT_EQ(a.size(), b.size());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixel(x, y) & significant, b.pixel(x, y) & significant) << x << "," << y;
}

} // namespace

TEST(BmpWriter, HeadersAndRowPaddingFollowTheFileFormat)
{
    struct Case {
        QImage image;
        int bits;
        int paletteEntries;
        int stride;
    };
    // Stride is the row size padded to 4 bytes. One bit at width 33 is 5 bytes, padded to 8; 24
    // bits at width 5 is 15, padded to 16. ARGB32 is written at 24 bits: 4 * 3 = 12, no padding. A
    // palette of -1 means the picture's own colour count.
    const Case cases[] = {
        {mask(1, 1, {qRgb(255, 255, 255), qRgb(0, 0, 0)}), 1, 2, 4},
        {mask(33, 3, {qRgb(255, 255, 255), qRgb(0, 0, 0)}), 1, 2, 8},
        {pattern(QImage::Format_RGB555, 3, 2), 16, 0, 8},
        {pattern(QImage::Format_RGB32, 5, 3), 24, 0, 16},
        {pattern(QImage::Format_ARGB32, 4, 2), 24, 0, 12},
        {pattern(QImage::Format_Indexed8, 6, 2), 8, -1, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        const QByteArray bmp = writeBmp(c.image);
        const int palette = c.paletteEntries < 0 ? int(c.image.colorCount()) : c.paletteEntries;
        // 14-byte file header, 40-byte info header, then 4 bytes per palette entry.
        const uint32_t offset = 14 + 40 + 4 * uint32_t(palette);
        EXPECT_EQ(bmpBitDepth(c.image), c.bits);
        EXPECT_TRUE(bmp.startsWith("BM"));
        EXPECT_EQ(u32At(bmp, 2), uint32_t(bmp.size())); // bfSize
        EXPECT_EQ(u32At(bmp, 10), offset);              // bfOffBits
        EXPECT_EQ(u32At(bmp, 14), 40u);                 // biSize
        EXPECT_EQ(int32_t(u32At(bmp, 18)), c.image.width());
        EXPECT_EQ(int32_t(u32At(bmp, 22)), c.image.height());   // positive: bottom-up
        // The plane count sits in the low 16 bits, the bit count in the high 16.
        EXPECT_EQ(u32At(bmp, 26), 1u | uint32_t(c.bits) << 16); // planes, bit count
        EXPECT_EQ(u32At(bmp, 30), 0u);                          // BI_RGB
        EXPECT_EQ(u32At(bmp, 34), uint32_t(c.stride * c.image.height()));
        EXPECT_EQ(u32At(bmp, 46), uint32_t(palette));
        EXPECT_EQ(bmp.size(), qsizetype(offset) + c.stride * c.image.height());
        // 16-bit pictures compare only the top five bits of each channel.
        expectSameColours(decodeWithQt(bmp), c.image.convertToFormat(QImage::Format_RGB32),
                          c.bits == 16 ? 0xFFF8F8F8 : 0xFFFFFFFF);
    }
    // A null picture gives an empty file.
    EXPECT_TRUE(writeBmp(QImage()).isEmpty());
}

TEST(BmpWriter, MaskRowsAreBottomUpWithTheirPaletteInOrder)
{
    QImage m = mask(10, 2, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
    m.fill(0);
    m.setPixel(0, 0, 1); // top-left pixel uses entry 1
    const QByteArray bmp = writeBmp(m);
    // The palette at byte 54 holds two entries in blue, green, red, unused order: black, then
    // white.
    EXPECT_EQ(bmp.mid(54, 8).toHex(), QByteArray("00000000ffffff00"));
    // Row 0 of the picture is the last row of the file; bits past the width are zero.
    EXPECT_EQ(bmp.mid(62, 4).toHex(), QByteArray("00000000"));
    // The top-left pixel is the most significant bit of the last row's first byte.
    EXPECT_EQ(bmp.mid(66, 4).toHex(), QByteArray("80000000"));
}

TEST(BmpReader, WhatTheWriterWritesReadsBackIdentically)
{
    const QImage images[] = {
        mask(1, 1, {qRgb(255, 255, 255), qRgb(0, 0, 0)}),
        mask(37, 5, {qRgb(0, 0, 0), qRgb(255, 255, 255)}),
        mask(64, 3, {qRgb(10, 20, 30), qRgb(40, 50, 60)}),
        pattern(QImage::Format_RGB555, 7, 3),
        pattern(QImage::Format_RGB32, 9, 4),
        pattern(QImage::Format_Indexed8, 5, 5),
    };
    for (const QImage &img : images) {
        SCOPED_TRACE(img.format());
        QString error;
        const std::optional<QImage> back = readBmp(writeBmp(img), &error);
        ASSERT_TRUE(back) << error.toStdString();
        // Format and palette must survive the round trip, and writing the read picture again gives
        // the same bytes.
        EXPECT_EQ(back->format(), img.format());
        EXPECT_EQ(back->colorTable(), img.colorTable());
        EXPECT_EQ(*back, img);
        EXPECT_EQ(writeBmp(*back), writeBmp(img));
    }
}

TEST(BmpReader, ReadsOtherCommonLayouts)
{
    // Top-down 24-bit, 4-bit and 32-bit files as other programs write them.
    const QImage colours = pattern(QImage::Format_RGB32, 5, 3);
    QByteArray topDown = writeBmp(colours);
    const int stride = 16;
    QByteArray flipped = topDown.left(54);
    // A negative height marks a top-down file, so the rows are appended in reverse.
    putU32(flipped, 22, uint32_t(-3));
    for (int row = 2; row >= 0; --row)
        flipped += topDown.mid(54 + row * stride, stride);
    std::optional<QImage> img = readBmp(flipped);
    ASSERT_TRUE(img);
    EXPECT_EQ(*img, colours);

    // 32 bits per pixel, BI_RGB: B, G, R, unused.
    QByteArray b32 = topDown.left(54);
    // Byte 28 is the low byte of the bit count. At 5 pixels * 4 bytes the rows need no padding,
    // and the fourth byte is ignored on reading.
    b32[28] = 32;
    for (int y = 2; y >= 0; --y)
        for (int x = 0; x < 5; ++x) {
            const QRgb c = colours.pixel(x, y);
            b32 += char(qBlue(c)), b32 += char(qGreen(c)), b32 += char(qRed(c)), b32 += char(0x7F);
        }
    img = readBmp(b32);
    ASSERT_TRUE(img);
    EXPECT_EQ(*img, colours);

    // 4 bits per pixel with a three-colour palette.
    QByteArray b4 = topDown.left(54);
    b4[28] = 4;
    putU32(b4, 46, 3);
    // Three 4-byte palette entries move the pixel data 12 bytes past the headers.
    putU32(b4, 10, 54 + 12);
    b4 += QByteArray::fromHex("0000ff00"
                              "00ff0000"
                              "ff000000");
    // High nibble first: indices 0, 1, 2, then padding to 4 bytes. Width and height are set to 3
    // by 1 below.
    b4 += QByteArray::fromHex("01200000"); // one row of 3 pixels: 0, 1, 2
    putU32(b4, 18, 3);
    putU32(b4, 22, 1);
    img = readBmp(b4);
    ASSERT_TRUE(img);
    // Entry 0 is stored as blue 00, green 00, red ff, so it reads as red.
    EXPECT_EQ(img->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img->pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img->pixel(2, 0), qRgb(0, 0, 255));
}

TEST(BmpReader, RejectsDamagedFiles)
{
    const QByteArray good = writeBmp(pattern(QImage::Format_RGB32, 4, 4));
    struct Case {
        const char *name;
        QByteArray data;
    };
    // Copies the good file with a 32-bit value written at the given offset.
    auto patched = [&](qsizetype at, uint32_t v) {
        QByteArray b = good;
        putU32(b, at, v);
        return b;
    };
    // Each case breaks one rule: size, signature, header size, sides, data length, pixel offset,
    // bit count, planes, palette size or compression. "two planes" keeps the bit count at 24 and
    // changes only the plane count.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(20)},
        {"no signature", QByteArray("XY") + good.mid(2)},
        {"header size beyond the data", patched(14, 100000)},
        {"zero width", patched(18, 0)},
        {"negative width", patched(18, uint32_t(-4))},
        {"zero height", patched(22, 0)},
        {"huge sides, little data", patched(18, 30000)},
        {"side above the limit", patched(22, 40000)},
        {"pixel data cut", good.chopped(1)},
        {"pixel offset past the end", patched(10, 1000000)},
        {"bit count 7", patched(28, 7)},
        {"two planes", patched(26, 2 | 24 << 16)},
        {"palette of 300 colours at 8 bits",
         [&] {
             QByteArray b = patched(28, 8);
             putU32(b, 46, 300);
             return b;
         }()},
        {"unknown compression", patched(30, 77)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(readBmp(c.data, &error));
        // Every refusal must also say why.
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(BmpWriter, SizeIsKnownWithoutWriting)
{
    QImage indexed(7, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)});
    // These include a picture with no colour table yet and a null picture, whose size must equal
    // the empty file's.
    const QImage cases[] = {QImage(37, 11, QImage::Format_Mono),
                            QImage(9, 2, QImage::Format_MonoLSB),
                            indexed,
                            QImage(5, 4, QImage::Format_Indexed8),
                            QImage(13, 7, QImage::Format_RGB555),
                            QImage(31, 17, QImage::Format_RGB32),
                            QImage(3, 1, QImage::Format_ARGB32),
                            QImage()};
    for (const QImage &image : cases)
        EXPECT_EQ(bmpFileSize(image), writeBmp(image).size()) << image.format() << " " << image.width();
}

TEST(BmpWriter, StreamedFileEqualsTheWholeOneInEveryDepth)
{
    // 130 rows are two strips of 64 plus 2 more.
    QImage rgb(131, 130, QImage::Format_RGB32); // rows beyond whole strips of 64
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            rgb.setPixel(x, y, qRgb(x * 3, y * 5, (x ^ y) & 0xFF));
    for (const QImage &image :
         {rgb, rgb.convertToFormat(QImage::Format_RGB555), rgb.convertToFormat(QImage::Format_Indexed8),
          rgb.convertToFormat(QImage::Format_Mono)}) {
        SCOPED_TRACE(int(image.format()));
        QByteArray streamed;
        QBuffer buffer(&streamed);
        buffer.open(QIODevice::WriteOnly);
        // The device path must give the same bytes as the in-memory one, in each depth.
        ASSERT_TRUE(writeBmp(image, buffer));
        EXPECT_EQ(streamed, writeBmp(image));
    }
    // The 24-bit rows, converted strip by strip, read back as the picture.
    EXPECT_EQ(QImage::fromData(writeBmp(rgb), "BMP").convertToFormat(QImage::Format_RGB32), rgb);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    // A read-only device makes the streamed write fail.
    EXPECT_FALSE(writeBmp(rgb, readOnly));
}
