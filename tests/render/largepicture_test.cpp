#include "render/largepicture.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace velunor;

// A picture on its own memory must lay out its rows as QImage does for every format and width,
// or writers that walk bytesPerLine would read past a row's end.
TEST(LargePicture, RowsAreLaidOutAsQImageDoes)
{
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_Mono, QImage::Format_Indexed8,
                                      QImage::Format_RGB16, QImage::Format_RGB888};
    // Below, at and above one large page (2800² × 4 bytes is about 15 of them).
    const int sides[] = {1, 7, 601, 725, 2800};
    for (QImage::Format format : formats) {
        for (int side : sides) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", side " << side);
            const QImage own(side, side, format);
            QImage picture = largePicture(side, side, format);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), own.size());
            EXPECT_EQ(picture.format(), format);
            EXPECT_EQ(picture.bytesPerLine(), own.bytesPerLine());
            // Every byte is writable, the last row's included.
            std::fill(picture.bits(), picture.bits() + picture.sizeInBytes(), uchar(0x5A));
            EXPECT_EQ(picture.constScanLine(side - 1)[picture.bytesPerLine() - 1], 0x5A);
        }
    }
}

TEST(LargePicture, CopiesAreIndependentAndTheMemoryOutlivesTheFirstOwner)
{
    QImage copy;
    {
        QImage picture = largePicture(1000, 800, QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        picture.fill(Qt::white);
        copy = picture;
        picture.setPixel(3, 4, qRgb(1, 2, 3)); // detaches: the copy keeps white
        EXPECT_EQ(picture.pixel(3, 4), qRgb(1, 2, 3));
    }
    EXPECT_EQ(copy.pixel(3, 4), qRgb(255, 255, 255));
    QPainter painter(&copy);
    painter.fillRect(0, 0, 10, 10, Qt::black);
    painter.end();
    EXPECT_EQ(copy.pixel(9, 9), qRgb(0, 0, 0));
}

TEST(LargePicture, NoPictureForAnEmptyOrImpossibleSize)
{
    EXPECT_TRUE(largePicture(0, 10, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(largePicture(10, -1, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(largePicture(10, 10, QImage::Format_Invalid).isNull());
    EXPECT_TRUE(largePicture(1 << 30, 1 << 30, QImage::Format_RGB32).isNull());
}
