/*
 * Checks the 150-pixel outline thumbnail: a cleared picture holds only a red centre cross, and
 * showform draws the document's outline over it at the design scale. Pointer events sent through
 * outlineeditor change the document first, and showform then draws both the finished and the live
 * parts of the shape. Pixel checks compare exact colours, so they only test points that lie
 * squarely on a line or well away from every line.
 */
#include "document/sealdocument.h"
#include "geometry/outlineeditor.h"
#include "geometry/outlinethumbnail.h"

#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Exact comparison: an antialiased or blended pixel near a line counts as not red.
bool isRed(const QImage &img, int x, int y)
{
    return img.pixelColor(x, y) == QColor(Qt::red);
}
bool isBlack(const QImage &img, int x, int y)
{
    return img.pixelColor(x, y) == QColor(Qt::black);
}

// The cross has arms of three pixels each way from (75, 75), so (75, 79) and (71, 75) lie just
// past its ends.
TEST(OutlineThumbnail, ClearedThumbnailHasOnlyTheCentreCross)
{
    QImage img = newThumbnail();
    ASSERT_EQ(img.size(), QSize(150, 150));
    for (int d = -3; d <= 3; ++d) {
        EXPECT_TRUE(isRed(img, 75, 75 + d)) << d;
        EXPECT_TRUE(isRed(img, 75 + d, 75)) << d;
    }
    EXPECT_FALSE(isRed(img, 75, 79));
    EXPECT_FALSE(isRed(img, 71, 75));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
}

TEST(OutlineThumbnail, FixedCircleIsDrawnAtTheDesignScale)
{
    SealDocument doc; // radius 19 mm on a 40 mm field: 71 pixels
    QImage img = newThumbnail();
    showform(doc, img);
    EXPECT_EQ(doc.thumbRadiusPx, 71);
    EXPECT_TRUE(isBlack(img, 75, 75 - 71));
    EXPECT_TRUE(isBlack(img, 75 - 71, 75));
    EXPECT_TRUE(isRed(img, 75, 75)) << "the cross is drawn over the shape";
    EXPECT_EQ(img.pixelColor(75, 30), QColor(Qt::white));

    // Doubling the field halves the scale: 19 * 150 / 80 = 35.6, which the drawing stores as 36.
    doc.sealSizeMm = 80; // same outline, half the scale
    clearform(img);
    showform(doc, img);
    EXPECT_EQ(doc.thumbRadiusPx, 36);
}

TEST(OutlineThumbnail, LiveSegmentEndFollowsThePointer)
{
    SealDocument doc;
    outlineeditor::chooseKind(doc, ShapeKind::Polyline);
    // The release at (30, 30) fixes the first node, and the later move only drags the live end of
    // the next segment.
    outlineeditor::pointerMoved(doc, 30, 30);
    outlineeditor::pointerReleased(doc, false, 30, 30);
    outlineeditor::pointerMoved(doc, 120, 30);
    QImage img = newThumbnail();
    showform(doc, img);
    // Pixel x 120 is 45 pixels right of centre; at 40 mm over 150 pixels that is 12 mm. Pixel y 30
    // is 45 pixels above centre, stored as -12.
    EXPECT_DOUBLE_EQ(doc.outlineNodes[1].x2Mm, 12.0);
    EXPECT_DOUBLE_EQ(doc.outlineNodes[1].y2Mm, -12.0);
    // (75, 30) lies midway along the segment from (30, 30) to (120, 30).
    EXPECT_TRUE(isBlack(img, 75, 30));
}

TEST(OutlineThumbnail, SizingShapesFollowThePointer)
{
    SealDocument doc;
    outlineeditor::chooseKind(doc, ShapeKind::Rectangle);
    // The rectangle is centred on the thumbnail and mirrored about it: the pointer at (115, 95)
    // gives x 35 to 115 and y 55 to 95.
    outlineeditor::pointerMoved(doc, 115, 95);
    QImage img = newThumbnail();
    showform(doc, img);
    EXPECT_TRUE(isBlack(img, 35, 55));
    EXPECT_TRUE(isBlack(img, 75, 55));
    // (75, 50) is five pixels above the top edge at y 55, so it stays paper white.
    EXPECT_EQ(img.pixelColor(75, 50), QColor(Qt::white));

    outlineeditor::chooseKind(doc, ShapeKind::RegularPolygon);
    doc.polygonCorners = 4;
    outlineeditor::pointerMoved(doc, 75, 25); // radius 50: a diamond with its top at (75, 25)
    clearform(img);
    showform(doc, img);
    EXPECT_TRUE(isBlack(img, 75, 25));
    // (125, 75) is the right corner of the same diamond, 50 pixels from the centre.
    EXPECT_TRUE(isBlack(img, 125, 75));
}

} // namespace
