/*
 * Checks RasterCanvas drawing on RGB32 images. An ellipse inks the pixels whose centres fall
 * inside its box, and a quad fills its interior and edges inclusively. Huge coordinates are
 * clipped, and a clipped line keeps the pixels an unclipped Bresenham walk would give. stretch
 * keeps thin black lines when shrinking and combines channels by raster operation, and floodFill
 * spreads only over the colour it starts on. Ink starts black; setColour and setBrushColour take
 * 0x00BBGGRR values.
 */
#include "document/sealdocument.h"
#include "render/rastercanvas.h"
#include "renderfixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace velunor;
using velunor::test::isInk;

namespace {
QImage whiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
} // namespace

TEST(RasterCanvas, EllipseCoversPixelCentresInsideItsBox)
{
    QImage img = whiteImage(100, 100);
    RasterCanvas c(img);
    c.ellipse(50 - 40, 50 - 40, 50 + 40, 50 + 40);
    // The box runs from 10 to 90. Pixel 89's centre at 89.5 is 39.5 from the middle and so inside,
    // pixel 90's centre at 90.5 is outside, and pixel 10's centre at 10.5 is inside.
    EXPECT_TRUE(isInk(img, 50 + 39, 50));  // centre at 39.5 from the middle
    EXPECT_FALSE(isInk(img, 50 + 40, 50)); // right edge excluded
    EXPECT_TRUE(isInk(img, 50 - 40, 50));  // left edge included
    EXPECT_FALSE(isInk(img, 50 + 30, 50 + 30));
    // A box whose right edge lies left of its left edge draws nothing.
    c.ellipse(10, 10, 5, 20); // inverted box
    EXPECT_FALSE(isInk(img, 7, 15));
}

TEST(RasterCanvas, QuadFillsInteriorAndOutline)
{
    QImage img = whiteImage(20, 20);
    RasterCanvas c(img);
    c.setColour(0x0000FF); // red
    c.quad({2, 2}, {10, 2}, {10, 6}, {2, 6});
    // Unlike the ellipse, the quad includes its right and bottom corners: columns 2 to 10 and rows
    // 2 to 6 all turn red.
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 10; ++x)
            EXPECT_EQ(img.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    EXPECT_FALSE(isInk(img, 11, 4));
    EXPECT_FALSE(isInk(img, 5, 7));
}

TEST(RasterCanvas, DegenerateQuadStillMarksItsPixel)
{
    QImage img = whiteImage(5, 5);
    RasterCanvas c(img);
    // A quad with all four corners at one point still inks that pixel.
    c.quad({2, 2}, {2, 2}, {2, 2}, {2, 2});
    EXPECT_TRUE(isInk(img, 2, 2));
}

TEST(RasterCanvas, HugeCoordinatesAreClippedWithoutHanging)
{
    QImage img = whiteImage(10, 10);
    RasterCanvas c(img);
    c.quad({-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000}, {-2000000000, 2000000000});
    EXPECT_TRUE(isInk(img, 5, 5));
    // Nothing is checked after this call; line must clip to the picture and return rather than
    // walk the whole span.
    c.line({-2000000000, 3}, {2000000000, 3});
}

// A line is walked only where it crosses the picture, with the pixels a walk from its very start
// would give: here every pixel of the walk, kept where it falls inside.
TEST(RasterCanvas, LineWalkedOnlyInsideKeepsTheWholeWalksPixels)
{
    // This is the reference walk from the very start. It stops on reaching the end point without
    // plotting it, so line must leave its end pixel out too.
    auto wholeWalk = [](QImage &img, QPoint from, QPoint to) {
        int x = from.x(), y = from.y();
        const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
        const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
        int err = dx + dy;
        while (x != to.x() || y != to.y()) {
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
                img.setPixel(x, y, qRgb(0, 0, 0));
            // Doubling err picks the step: x moves when e2 ≥ dy, y moves when e2 ≤ dx, and both
            // move for a diagonal step.
            const int e2 = 2 * err;
            if (e2 >= dy)
                err += dy, x += sx;
            if (e2 <= dx)
                err += dx, y += sy;
        }
    };
    // A fixed seed keeps all 2000 cases the same on every run.
    QRandomGenerator random(17);
    for (int i = 0; i < 2000; ++i) {
        // Ends near the picture, one of them far away, or both inside (walked without clipping).
        const int near = i % 4 == 1 ? 0 : 60, far = i % 4 == 0 ? 30000 : near;
        auto point = [&](int reach) {
            return QPoint(int(random.bounded(-reach, 40 + reach)), int(random.bounded(-reach, 30 + reach)));
        };
        // With near 60, both ends fall within 60 px of the 40 by 30 picture. With near 0 (i % 4 ==
        // 1), both fall inside it. With far 30000 (i % 4 == 0), the start can lie thousands of
        // pixels away.
        const QPoint from = point(far), to = point(near);
        QImage expected = whiteImage(40, 30), actual = whiteImage(40, 30);
        wholeWalk(expected, from, to);
        RasterCanvas c(actual);
        c.setColour(0);
        c.line(from, to);
        ASSERT_EQ(actual, expected) << "from " << from.x() << "," << from.y() << " to " << to.x() << "," << to.y();
    }
}

TEST(RasterCanvas, ShrinkingAMaskKeepsThinBlackLines)
{
    QImage mask = whiteImage(100, 100);
    for (int y = 0; y < 100; ++y)
        mask.setPixel(37, y, qRgb(0, 0, 0)); // one-pixel vertical line
    QImage img = whiteImage(10, 10);
    RasterCanvas c(img);
    // Shrinking 100 px to 10 px maps column 37 into column 3, which must be ink in every row while
    // column 5 stays white.
    c.stretch(mask, QRect(0, 0, 10, 10), RasterOp::Copy);
    for (int y = 0; y < 10; ++y)
        EXPECT_TRUE(isInk(img, 3, y));
    EXPECT_FALSE(isInk(img, 5, 5));
}

TEST(RasterCanvas, RasterOperationsCombineChannels)
{
    struct Case {
        RasterOp op;
        QRgb src, dst, expected;
    };
    // And and Or work channel by channel, for example 0xF0 & 0x3C = 0x30 and 0x0F | 0x30 = 0x3F;
    // Whiteness gives white whatever the source and destination are.
    const Case cases[] = {
        {RasterOp::Copy, qRgb(10, 20, 30), qRgb(200, 200, 200), qRgb(10, 20, 30)},
        {RasterOp::And, qRgb(0xF0, 0x0F, 0xFF), qRgb(0x3C, 0xFF, 0x00), qRgb(0x30, 0x0F, 0x00)},
        {RasterOp::Or, qRgb(0xF0, 0x0F, 0x00), qRgb(0x0C, 0x30, 0x00), qRgb(0xFC, 0x3F, 0x00)},
        {RasterOp::Whiteness, qRgb(0, 0, 0), qRgb(1, 2, 3), qRgb(255, 255, 255)},
    };
    for (const Case &k : cases) {
        QImage src(1, 1, QImage::Format_RGB32);
        src.fill(k.src);
        QImage dst(1, 1, QImage::Format_RGB32);
        dst.fill(k.dst);
        RasterCanvas c(dst);
        c.stretch(src, QRect(0, 0, 1, 1), k.op);
        EXPECT_EQ(dst.pixel(0, 0), k.expected) << int(k.op);
    }
}

TEST(RasterCanvas, FloodFillStopsAtOtherColours)
{
    QImage img = whiteImage(20, 20);
    RasterCanvas c(img);
    c.ellipse(2, 2, 18, 18); // black disc
    c.setColour(White);
    c.ellipse(6, 6, 14, 14); // white hole
    c.setBrushColour(0x0000FF);
    // The fill spreads from (10,10) over the connected white of the hole and stops at the black
    // ring, so (0,0) outside the disc stays white.
    c.floodFill(10, 10); // fills the hole only
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(3, 10), qRgb(0, 0, 0));
    // The outside forms one white region round the disc, so a fill from one corner reaches the
    // opposite corner while the ring stays black.
    c.floodFill(0, 0); // the outside, round the disc
    EXPECT_EQ(img.pixel(19, 19), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 10), qRgb(0, 0, 0));
}
