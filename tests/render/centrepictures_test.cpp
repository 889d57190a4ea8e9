#include "document/defaultpictures.h"
#include "render/centrepictures.h"
#include "renderfixture.h"

#include <gtest/gtest.h>

using namespace velunor;
using velunor::test::isInk;
using velunor::test::RenderFixture;

namespace {

// A mask that is black all over, so the drawn picture is exactly its placement rectangle.
QImage solidMask(int w, int h)
{
    QImage m = makeInkMask(w, h);
    m.fill(1);
    return m;
}

QRect inkBounds(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isInk(img, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(CentrePictures, AutoSizeFillsTheFreeCentre)
{
    RenderFixture f;
    f.ctx->working.outlineRadiusMm = 19;
    f.ctx->ringOffsetMm = 9;
    f.doc.pictureBitmaps[0] = solidMask(37, 11);
    putpicture(*f.ctx);
    // D = 1000 × 20 / 40 = 500; 90 % of it, centred.
    EXPECT_EQ(inkBounds(f.image), QRect(500 - 225, 500 - 225, 450, 450));
}

TEST(CentrePictures, FixedSizeAndOffsets)
{
    RenderFixture f;
    f.doc.pictureAutoSize[0] = false;
    f.doc.pictureWidthPercent[0] = 50;
    f.doc.pictureHeightPercent[0] = 200;
    f.doc.pictureOffsetXMm[0] = 2;  // 50 px right
    f.doc.pictureOffsetYMm[0] = -1; // 25 px up
    f.doc.pictureBitmaps[0] = solidMask(100, 40);
    putpicture(*f.ctx);
    EXPECT_EQ(inkBounds(f.image), QRect(50 + 500 - 25, -25 + 500 - 40, 50, 80));
}

TEST(CentrePictures, BlackSlotsFollowTheInkColourOthersKeepTheirs)
{
    RenderFixture f;
    f.ctx->working.outlineRadiusMm = 19;
    f.doc.inkColor = 0xFF0000; // blue ink
    f.doc.pictureBitmaps[0] = solidMask(10, 10);
    putpicture(*f.ctx);
    EXPECT_EQ(f.image.pixel(500, 500), qRgb(0, 0, 255));

    RenderFixture g;
    g.ctx->working.outlineRadiusMm = 19;
    g.doc.inkColor = 0xFF0000;
    g.doc.pictureColor[0] = 0x0000FF; // red slot
    g.doc.pictureBitmaps[0] = solidMask(10, 10);
    putpicture(*g.ctx);
    EXPECT_EQ(g.image.pixel(500, 500), qRgb(255, 0, 0));
}

TEST(CentrePictures, OverlappingPicturesCombineByAnd)
{
    RenderFixture f;
    f.ctx->working.outlineRadiusMm = 19;
    f.doc.pictureEnabled = {1, 1, 0, 0, 0};
    f.doc.pictureColor[0] = 0x00FFFF; // yellow
    f.doc.pictureColor[1] = 0xFFFF00; // cyan
    f.doc.pictureBitmaps[0] = f.doc.pictureBitmaps[1] = solidMask(10, 10);
    putpicture(*f.ctx);
    EXPECT_EQ(f.image.pixel(500, 500), qRgb(0, 255, 0));
}

TEST(CentrePictures, ProgressCountsEnabledSlotsOnly)
{
    RenderFixture f;
    std::vector<int> seen;
    f.ctx = std::make_unique<RenderContext>(f.doc, *f.canvas, [&](const QString &, int p) { seen.push_back(p); });
    f.ctx->working.outlineRadiusMm = 19;
    f.doc.pictureEnabled = {0, 1, 0, 1, 0};
    putpicture(*f.ctx);
    EXPECT_EQ(seen, (std::vector<int>{50, 100}));

    seen.clear();
    f.doc.pictureEnabled = {0, 0, 0, 0, 0};
    putpicture(*f.ctx);
    EXPECT_TRUE(seen.empty());
}

TEST(SubPicture, EmptySubPictureLeavesTheSealUnchanged)
{
    RenderFixture f;
    f.image.setPixel(10, 10, qRgb(0, 0, 0));
    const QImage before = f.image.copy();
    f.doc.controls.checkBox[18] = true;
    overlaySubPicture(*f.ctx);
    EXPECT_EQ(f.image, before);
}

TEST(SubPicture, SizeAndOffsetPlaceTheOverlay)
{
    RenderFixture f(100);
    f.image.setPixel(5, 5, qRgb(0, 0, 0)); // seal ink outside the overlay stays
    f.doc.subPicture = QImage(4, 4, QImage::Format_RGB32);
    f.doc.subPicture.fill(qRgb(200, 100, 50));
    f.doc.controls.trackBar[5] = 50; // half the side
    f.doc.controls.trackBar[6] = 100;
    f.doc.subPictureOffsetXMm = 4; // 10 px right
    overlaySubPicture(*f.ctx);
    // dx = 25 px each side, shifted 10 px: columns 35..84, full height.
    EXPECT_EQ(inkBounds(f.image), QRect(5, 0, 80, 100));
    EXPECT_EQ(f.image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(f.image.pixel(35, 50), qRgb(200, 100, 50));
    EXPECT_EQ(f.image.pixel(84, 50), qRgb(200, 100, 50));
    EXPECT_EQ(f.image.pixel(34, 50), qRgb(255, 255, 255));
    EXPECT_EQ(f.image.pixel(85, 50), qRgb(255, 255, 255));
}

TEST(CentrePictures, PartOutsideTheTargetIsCutOffExactly)
{
    // Only the part of a scaled picture inside the target is made; the picture must look the
    // same as the middle of a wider target at the same scale.
    SealDocument doc;
    QImage mask(100, 60, QImage::Format_Mono);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.fill(0);
    for (int y = 0; y < 60; ++y)
        for (int x = (y * 7) % 5; x < 100; x += 5)
            mask.setPixel(x, y, 1);
    doc.pictureBitmaps[0] = mask;
    doc.pictureAutoSize[0] = 0;
    doc.pictureWidthPercent[0] = 370;
    doc.pictureHeightPercent[0] = 290;
    doc.pictureOffsetXMm[0] = 6.3;
    doc.pictureOffsetYMm[0] = -4.1;
    QImage picture(200, 200, QImage::Format_RGB32), wider(600, 200, QImage::Format_RGB32);
    SealDocument a = doc, b = doc;
    preview(a, picture, true);
    preview(b, wider, true);
    EXPECT_EQ(picture, wider.copy(200, 0, 200, 200));
    int inkAtEdge = 0;
    for (int y = 0; y < 200; ++y)
        inkAtEdge += isInk(picture, 199, y) ? 1 : 0;
    EXPECT_GT(inkAtEdge, 20) << "the picture reaches past the right edge";
}
