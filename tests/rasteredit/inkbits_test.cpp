// The rotation reads the raster's ink into colour planes and paints it back; large rasters are
// read and painted in parts on several threads. Reading and painting back must give the raster
// again, whatever order the parts meet the colours in.
#include "raster/inkbits.h"
#include "rasterfixture.h"

#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// Ink in `colours` colours: the top half meets them in one order, the bottom half in the other.
QImage stripes(int n, int colours)
{
    QImage image = whiteRaster(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if ((x + y) % 3 == 0)
                continue;
            const int k = (x / 4) % colours;
            setPixel(image, x, y, uint16_t(0x0421 * (y < n / 2 ? k : colours - 1 - k)));
        }
    return image;
}

TEST(InkBits, ReadingAndPaintingBackGiveTheRasterAgain)
{
    struct Case {
        int side;
        int colours;
    };
    // One thread and several; one plane to four; sides off the 8- and 64-pixel grids.
    for (Case c : {Case{37, 1}, Case{37, 3}, Case{1000, 1}, Case{1000, 2}, Case{1000, 5}, Case{1031, 15}}) {
        const QImage raster = stripes(c.side, c.colours);
        const std::optional<InkColours> ink = inkColoursOf(raster, c.side);
        ASSERT_TRUE(ink) << c.side << " px, " << c.colours << " colours";
        EXPECT_EQ(int(ink->colours.size()), c.colours);
        QImage painted = whiteRaster(c.side);
        painted.fill(Qt::black);
        paintInk(*ink, painted);
        EXPECT_EQ(painted, raster) << c.side << " px, " << c.colours << " colours";
    }
}

TEST(InkBits, MoreColoursThanAllowedGiveNothing)
{
    EXPECT_FALSE(inkColoursOf(stripes(1000, 16), 1000));
    EXPECT_FALSE(inkColoursOf(stripes(1000, 3), 1000, 2));
    EXPECT_TRUE(inkColoursOf(stripes(1000, 3), 1000, 3));
    // White only: no colours, nothing set.
    const std::optional<InkColours> none = inkColoursOf(whiteRaster(300), 300);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->colours.empty());
}

TEST(InkBits, MapsOfOneColourEachPaintTheirColours)
{
    const int n = 300;
    std::vector<InkBits> maps(2, InkBits{n});
    maps[0].word(5, 1) = 0b101;        // pixels 64 and 66 of row 5
    maps[1].word(299, 4) = 1ull << 43; // pixel 299 of the last row, the last of the square
    QImage painted = whiteRaster(n);
    painted.fill(Qt::black);
    paintInk(maps, {Red555, Blue555}, painted);
    const std::vector<QPoint> ink = inkPoints(painted);
    ASSERT_EQ(ink.size(), 3u);
    EXPECT_EQ(pixel(painted, 64, 5), Red555);
    EXPECT_EQ(pixel(painted, 66, 5), Red555);
    EXPECT_EQ(pixel(painted, 299, 299), Blue555);
}

} // namespace
