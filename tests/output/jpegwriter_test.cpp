/*
 * Checks that writeJpeg gives a JPEG file Qt decodes to the same size and colours, and an empty
 * array for a null picture.
 */
#include "output/jpegwriter.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(JpegWriter, WritesABaselineFileQtReadsBack)
{
    // A 16-bit source checks that writeJpeg accepts formats other than 32-bit.
    QImage seal(64, 48, QImage::Format_RGB16);
    seal.fill(Qt::white);
    for (int y = 10; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            seal.setPixel(x, y, qRgb(0, 0, 160));
    const QByteArray jpeg = writeJpeg(seal, 90);
    // 0xFF 0xD8 is the JPEG start-of-image marker.
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(jpeg, "JPG"));
    EXPECT_EQ(back.size(), seal.size());
    // JPEG is lossy, so colours are checked within bounds, not exactly.
    EXPECT_LT(qRed(back.pixel(30, 20)), 40);
    EXPECT_GT(qBlue(back.pixel(30, 20)), 120);
    EXPECT_GT(qGray(back.pixel(2, 2)), 240);
}

TEST(JpegWriter, NullPictureGivesNothing)
{
    // Called without a quality argument.
    EXPECT_TRUE(writeJpeg(QImage()).isEmpty());
}
