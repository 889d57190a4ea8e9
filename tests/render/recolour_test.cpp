/*
 * Checks uncolor and loadInkMask. uncolor turns a picture into a 1-bit mask in which index 1 marks
 * ink, a pixel being ink when its darkest channel is at most the threshold. loadInkMask reads a
 * picture file into such a mask; on failure it returns no value and an error naming the file.
 */
#include "render/recolour.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;

TEST(Uncolor, DarkestChannelDecides)
{
    struct Case {
        QRgb pixel;
        int threshold;
        bool ink;
    };
    // (200,200,200) is ink at threshold 200 but not at 199, and (2,255,255) is not ink at 1, so
    // the minimum channel is compared with ≤.
    const Case cases[] = {
        {qRgb(255, 255, 255), 255, true},                              // threshold 255 inks everything
        {qRgb(255, 255, 255), 128, false}, {qRgb(255, 0, 0), 0, true}, // saturated colours are ink at every threshold
        {qRgb(0, 255, 255), 0, true},      {qRgb(200, 200, 200), 199, false}, {qRgb(200, 200, 200), 200, true},
        {qRgb(1, 255, 255), 1, true},      {qRgb(2, 255, 255), 1, false},     {qRgb(128, 255, 255), 128, true},
        {qRgb(129, 129, 129), 128, false},
    };
    for (const Case &c : cases) {
        QImage src(1, 1, QImage::Format_RGB32);
        src.fill(c.pixel);
        const QImage mask = uncolor(src, uint8_t(c.threshold));
        EXPECT_EQ(mask.depth(), 1);
        EXPECT_EQ(mask.pixelIndex(0, 0) == 1, c.ink) << std::hex << c.pixel << " at " << std::dec << c.threshold;
    }
}

TEST(Uncolor, KeepsThePictureSizeAndSinglePixels)
{
    QImage src(7, 3, QImage::Format_RGB32);
    src.fill(Qt::white);
    // The single dark pixel must come through alone and in its own place, with no spread or shift.
    src.setPixel(5, 1, qRgb(0, 0, 0));
    const QImage mask = uncolor(src, 128);
    ASSERT_EQ(mask.size(), QSize(7, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(mask.pixelIndex(x, y), (x == 5 && y == 1) ? 1 : 0);
}

TEST(LoadInkMask, ReadsABitmapAndRejectsOtherFiles)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("pic.bmp"));
    QImage src(4, 4, QImage::Format_RGB32);
    src.fill(qRgb(10, 10, 10));
    ASSERT_TRUE(src.save(good, "BMP"));
    QString error;
    // The file's dark grey, 10 in every channel, is under threshold 128, so its pixels read as
    // ink.
    const auto mask = loadInkMask(good, 128, &error);
    ASSERT_TRUE(mask.has_value()) << error.toStdString();
    EXPECT_EQ(mask->pixelIndex(2, 2), 1);

    const QString bad = dir.filePath(QStringLiteral("notes.bmp"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a picture");
    f.close();
    // Plain text saved under a picture extension still fails to load, and the error names the
    // file.
    EXPECT_FALSE(loadInkMask(bad, 128, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("notes.bmp")));
    EXPECT_FALSE(loadInkMask(dir.filePath(QStringLiteral("missing.bmp")), 128, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("missing.bmp")));
}
