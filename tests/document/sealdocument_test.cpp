#include "document/defaultpictures.h"
#include "document/sealdocument.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(NewSealDocument, RingLinesStartWithTheirDefaults)
{
    const SealDocument d;
    for (int n = 1; n <= RingLineCount; ++n) {
        SCOPED_TRACE(n);
        const RingLineParams &r = d.ringLine(n);
        EXPECT_EQ(r.topIndentMm, n == 1 ? 0.2 : 0.0);
        EXPECT_EQ(r.bottomIndentMm, 0.1);
        EXPECT_EQ(r.starKind, 1);
        EXPECT_EQ(r.charWidthPercent, 100);
        EXPECT_EQ(r.charHeightPercent, 100);
        EXPECT_EQ(r.underlinePictureCount, 40);
        EXPECT_TRUE(r.underlineEven);
        EXPECT_FALSE(r.underlinePerSide);
        EXPECT_EQ(d.underlineBitmap(n), defaultBandPicture());
    }
}

TEST(NewSealDocument, OutlineIsTheFixedCircleOf19Mm)
{
    const SealDocument d;
    EXPECT_EQ(d.shapeKind, ShapeKind::Circle);
    EXPECT_EQ(d.sealSizeMm, 40);
    EXPECT_EQ(d.radiusMm, 19.0);
    EXPECT_EQ(d.semiAxisXMm, 19.0);
    EXPECT_EQ(d.semiAxisYMm, 19.0);
    EXPECT_EQ(d.thumbRadiusPx, 71); // 150 × 19 / 40 = 71.25
    EXPECT_TRUE(d.outlineFixed);
    EXPECT_EQ(d.outlineNodeCount, 0);
    EXPECT_EQ(d.polygonCorners, 3);
}

TEST(NewSealDocument, OnlyTheFirstCentrePictureIsDrawn)
{
    const SealDocument d;
    EXPECT_TRUE(d.pictureEnabled[0]);
    for (int s = 1; s < PictureSlotCount; ++s)
        EXPECT_FALSE(d.pictureEnabled[s]);
    for (const QImage &img : d.pictureBitmaps) {
        EXPECT_EQ(img.depth(), 1);
        EXPECT_EQ(img, d.pictureBitmaps[0]);
    }
    EXPECT_EQ(d.currentPictureSlot, 1);
    EXPECT_EQ(d.controls.upDown[32], 5);
    EXPECT_EQ(d.controls.upDown[21], 50); // top position shows ring line 1
}

TEST(NewSealDocument, CopiesAreDeepAndEqual)
{
    SealDocument a;
    a.topText.setPlainText(QStringLiteral("ОБЩЕСТВО"));
    SealDocument b = a;
    EXPECT_TRUE(b.topText == a.topText);
    b.topText.setPlainText(QStringLiteral("другое"));
    EXPECT_EQ(a.topText.plainText(), QStringLiteral("ОБЩЕСТВО"));
}

TEST(DefaultPictures, BandPictureIsTheToothTriangle)
{
    const QImage band = defaultBandPicture();
    ASSERT_EQ(band.size(), QSize(50, 20));
    EXPECT_EQ(band.depth(), 1);
    EXPECT_EQ(band.color(0), qRgb(255, 255, 255));
    EXPECT_EQ(band.color(1), qRgb(0, 0, 0));
    // Apex, a middle row and the base, each with the white just outside it.
    const struct {
        int y, first, last;
    } rows[] = {{0, 25, 25}, {9, 13, 37}, {19, 0, 49}};
    for (auto r : rows) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(band.pixelIndex(r.first, r.y), 1);
        EXPECT_EQ(band.pixelIndex(r.last, r.y), 1);
        if (r.first > 0) {
            EXPECT_EQ(band.pixelIndex(r.first - 1, r.y), 0);
        }
        if (r.last < 49) {
            EXPECT_EQ(band.pixelIndex(r.last + 1, r.y), 0);
        }
    }
}

TEST(DefaultPictures, EmblemIsAnInkMaskWithInkAndBackground)
{
    const QImage e = defaultEmblem();
    EXPECT_EQ(e.depth(), 1);
    EXPECT_EQ(e.pixelIndex(e.width() / 2, e.height() / 2), 1);  // star centre
    EXPECT_EQ(e.pixelIndex(0, 0), 0);                           // corner outside the ring
    EXPECT_EQ(e.pixelIndex(e.width() / 2, e.height() / 40), 1); // on the ring
}
