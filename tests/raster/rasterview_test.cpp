#include "raster/rasterview.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(RasterView, ScrollRangesAndCentring)
{
    struct Case {
        int n, maximum, start, centred;
    };
    for (const Case c :
         {Case{250, 50, 25, 25}, Case{1000, 800, 400, 400}, Case{2800, 2600, 1300, 1300}, Case{251, 51, 25, 25}}) {
        EXPECT_EQ(scrollMaximum(c.n), c.maximum) << c.n;
        EXPECT_EQ(startScrollPosition(c.n), c.start) << c.n;
        EXPECT_EQ(centredScrollPosition(scrollMaximum(c.n)), c.centred) << c.n;
        EXPECT_EQ(centredScrollPosition(scrollMaximum(c.n)), c.n / 2 - 100) << c.n;
    }
}

TEST(RasterView, ResolutionIsClampedToItsLimits)
{
    EXPECT_EQ(clampRasterResolution(3000), 2800);
    EXPECT_EQ(clampRasterResolution(2800), 2800);
    EXPECT_EQ(clampRasterResolution(249), 250);
    EXPECT_EQ(clampRasterResolution(-5), 250);
    EXPECT_EQ(clampRasterResolution(1LL << 40), 2800);
    EXPECT_EQ(clampRasterResolution(1234), 1234);
}

namespace {
// A raster whose every pixel tells its own position.
QImage gradient(int n)
{
    QImage img(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, 0));
    return img;
}
} // namespace

TEST(RasterView, ZoomedShowsTheWindowUnscaled)
{
    const QImage raster = gradient(300);
    for (const QPoint at : {QPoint(0, 0), QPoint(37, 91), QPoint(100, 100)}) {
        const QImage view = showim(raster, true, at);
        ASSERT_EQ(view.size(), QSize(200, 200));
        for (const QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(123, 45)})
            EXPECT_EQ(view.pixel(p), raster.pixel(p + at)) << at.x() << "," << at.y();
    }
    // A position past the range never reads outside the raster.
    EXPECT_EQ(viewSource(true, QPoint(500, -3), 300), QRect(100, 0, 200, 200));
}

TEST(RasterView, UnzoomedShowsTheWholeRasterReduced)
{
    QImage raster(1000, 1000, QImage::Format_RGB555);
    raster.fill(Qt::white);
    // A black block in the bottom right quarter.
    for (int y = 500; y < 1000; ++y)
        for (int x = 500; x < 1000; ++x)
            raster.setPixel(x, y, qRgb(0, 0, 0));
    EXPECT_EQ(viewSource(false, QPoint(40, 40), 1000), QRect(0, 0, 1000, 1000));
    const QImage view = showim(raster, false, QPoint(40, 40));
    ASSERT_EQ(view.size(), QSize(200, 200));
    EXPECT_EQ(qGray(view.pixel(50, 50)), 255);
    EXPECT_EQ(qGray(view.pixel(150, 150)), 0);
    EXPECT_TRUE(showim(QImage(), false, {}).isNull());
}
