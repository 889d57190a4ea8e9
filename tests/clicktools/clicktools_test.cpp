/*
 * Checks the click tools that act on the seal raster: tool names in interface text, mapping a
 * click in the view to a raster pixel, the packed ink colour, the points a stroke keeps, the flood
 * fill, and aiming correction lines at stroke points. Each test feeds fixed inputs to free
 * functions or to a ClickStroke and compares exact results. The fill tests share ringRaster, drawn
 * in SealRaster::Format. The aiming tests use Aimed to record each line the aiming asks for,
 * together with its blur mode.
 */
#include "raster/clicktools.h"
#include "raster/sealraster.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

TEST(ClickToolText, NamesRoundTripAndUnknownTextIsNone)
{
    for (ClickTool t : {ClickTool::None, ClickTool::Fill, ClickTool::Correction})
        EXPECT_EQ(clickToolFromText(clickToolText(t)), t);
    EXPECT_EQ(clickToolText(ClickTool::Fill), QStringLiteral("Заливка"));
    EXPECT_EQ(clickToolFromText(QString()), ClickTool::None);
    // Matching is exact: the lowercase name and empty text both give ClickTool::None.
    EXPECT_EQ(clickToolFromText(QStringLiteral("заливка")), ClickTool::None);
}

TEST(ViewToRaster, ZoomedAndReducedViews)
{
    struct Case {
        QPoint view;
        bool zoomed;
        QPoint scroll;
        int side;
        QPoint expected;
    };
    // Unzoomed, the position is scaled to the raster side: 100 gives 497 of 1000, 199 gives 990,
    // and 200 on a 250 raster gives 248, which is still on the raster. Zoomed, the view position
    // and scroll add one to one: 100,100 with scroll 400,300 gives 500,400, and 199 with scroll
    // 2600 gives 2799, the last column of 2800.
    const Case cases[] = {
        {{100, 100}, false, {}, 1000, {497, 497}}, {{100, 100}, true, {400, 300}, 1000, {500, 400}},
        {{0, 0}, false, {}, 1000, {0, 0}},         {{199, 199}, false, {}, 1000, {990, 990}},
        {{200, 200}, false, {}, 250, {248, 248}}, // the control's last pixel stays on the raster
        {{0, 199}, true, {0, 0}, 250, {0, 199}},   {{199, 0}, true, {2600, 1300}, 2800, {2799, 1300}},
        {{150, 50}, false, {}, 2800, {2089, 696}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(viewToRaster(c.view, c.zoomed, c.scroll, QSize(c.side, c.side)), c.expected)
            << c.view.x() << "," << c.view.y() << " zoomed " << c.zoomed << " side " << c.side;
}

TEST(InkColour, ComposedAsBlueGreenRed)
{
    struct Case {
        int r, g, b;
        uint32_t colour;
    };
    // Red sits in the low byte, green in the next and blue in the third: 1, 2, 3 gives 3·65536 +
    // 2·256 + 1, and pure blue is 0xFF0000.
    const Case cases[] = {
        {0, 0, 0, 0},
        {0, 128, 0, 32768},
        {255, 0, 0, 255},
        {0, 0, 255, 0xFF0000},
        {1, 2, 3, 3 * 65536 + 2 * 256 + 1},
        {255, 255, 255, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(inkColourFromBars(c.r, c.g, c.b), c.colour) << c.r << " " << c.g << " " << c.b;
        // Unpacking gives back the three bar values in every case.
        EXPECT_EQ(barsFromInkColour(c.colour), (std::array<int, 3>{c.r, c.g, c.b}));
    }
    // Out-of-range parts cannot spill into the neighbouring channel.
    EXPECT_EQ(inkColourFromBars(300, -5, 0), 255u);
    // The status text lists red, green, blue in that order, whatever the packing.
    EXPECT_EQ(inkColourStatus(255, 0, 0), QStringLiteral("R: 255, G: 0, B: 0"));
    EXPECT_EQ(inkColourStatus(0, 128, 0), QStringLiteral("R: 0, G: 128, B: 0"));
}

TEST(ClickStrokeTest, KeepsPointsAndOverwritesTheLastOnceFull)
{
    ClickStroke stroke;
    stroke.record({1, 2});
    stroke.record({3, 4});
    EXPECT_EQ(stroke.count(), 2);
    EXPECT_EQ(stroke.at(1), QPoint(3, 4));
    stroke.clear();
    EXPECT_EQ(stroke.count(), 0);

    // Five points past the limit are recorded.
    for (int i = 0; i < ClickStroke::MaxPoints + 5; ++i)
        stroke.record({i, 0});
    EXPECT_EQ(stroke.count(), ClickStroke::MaxPoints);
    EXPECT_EQ(stroke.at(ClickStroke::MaxPoints - 2), QPoint(ClickStroke::MaxPoints - 2, 0));
    // Once the stroke is full, each new point replaces only the last slot. The slot before it
    // keeps its original point, and the last slot holds the newest, MaxPoints + 4.
    EXPECT_EQ(stroke.at(ClickStroke::MaxPoints - 1), QPoint(ClickStroke::MaxPoints + 4, 0));
}

// A white raster in the seal's own format with a black ring (square outline) from 10 to 29.
QImage ringRaster()
{
    QImage img(40, 40, SealRaster::Format);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    // A stroked 19 by 19 rectangle covers pixels 10 to 29 on each axis. The inside is therefore 11
    // to 28, and 0 to 9 and 30 to 39 lie outside.
    p.drawRect(10, 10, 19, 19);
    return img;
}

TEST(FillAt, FillsExactlyTheClickedArea)
{
    QImage img = ringRaster();
    // The fill colour uses the same packing as the ink colour, so 0x0000FF paints qRgb(255, 0, 0).
    ASSERT_TRUE(fillAt(img, {20, 20}, 0x0000FF)); // red inside the ring
    EXPECT_EQ(img.format(), SealRaster::Format);
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(11, 28), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(10, 10), qRgb(0, 0, 0)); // the ring keeps its ink
    EXPECT_EQ(img.pixel(29, 20), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(9, 20), qRgb(255, 255, 255)); // outside untouched
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));

    // Filling ink with its own colour changes nothing.
    const QImage before = img;
    // In this packing 0 is black, the ring's own colour, so the fill returns true yet the image
    // stays the same.
    ASSERT_TRUE(fillAt(img, {10, 10}, 0));
    EXPECT_EQ(img, before);

    // Filling the ring recolours the whole ring and nothing else.
    ASSERT_TRUE(fillAt(img, {29, 29}, 0xFF0000));
    // The ring is one connected area, so a click on its far corner reaches 10,10; the red inside
    // is a different colour and stays.
    EXPECT_EQ(img.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
}

TEST(FillAt, PositionOffTheRasterChangesNothing)
{
    QImage img = ringRaster();
    const QImage before = img;
    // One position past each edge; each is refused with false.
    for (QPoint p : {QPoint(-1, 5), QPoint(40, 5), QPoint(5, 40)})
        EXPECT_FALSE(fillAt(img, p, 0x0000FF));
    EXPECT_EQ(img, before);
    QImage none;
    // A null image has no pixels, so the fill refuses even 0,0.
    EXPECT_FALSE(fillAt(none, {0, 0}, 0));
}

// Stands in for the correction line callback and records, in call order, each target point and
// blur flag the aiming passes.
struct Aimed {
    std::vector<QPoint> targets;
    std::vector<bool> modes;
    CorrectionLine line()
    {
        // The callback captures this, so the Aimed must outlive every call made through it.
        return [this](int x, int y, bool blur) {
            targets.push_back({x, y});
            modes.push_back(blur);
        };
    }
};

TEST(AimCorrection, EveryLineGoesToAPointOfTheStroke)
{
    ClickStroke one;
    one.record({7, 9});
    Aimed aimed;
    std::vector<int> percents;
    // The generator receives the stroke's point count and returns the index to use; with one
    // point, n - 1 is 0. Progress is reported once per line as a whole percent: 1 after 10 of 1000
    // lines, and 100 after the last.
    EXPECT_EQ(aimCorrection(
                  one, 1000, true, aimed.line(), [](int n) { return n - 1; }, [&](int p) { percents.push_back(p); }),
              1000);
    ASSERT_EQ(aimed.targets.size(), 1000u);
    for (QPoint p : aimed.targets)
        EXPECT_EQ(p, QPoint(7, 9));
    EXPECT_EQ(percents.size(), 1000u);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(percents[9], 1);

    // The random choice picks the point; the mode passes through.
    ClickStroke three;
    for (QPoint p : {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3)})
        three.record(p);
    Aimed picked;
    int next = 0;
    // next++ % n walks 0, 1, 2, 0, so four lines visit the three points in order and then wrap.
    aimCorrection(three, 4, false, picked.line(), [&](int n) { return next++ % n; });
    EXPECT_EQ(picked.targets, (std::vector<QPoint>{{1, 1}, {2, 2}, {3, 3}, {1, 1}}));
    EXPECT_EQ(picked.modes, std::vector<bool>(4, false));
}

TEST(AimCorrection, NothingToAimAtDrawsNothing)
{
    ClickStroke empty;
    Aimed aimed;
    // An empty stroke has nothing to aim at, and a count of 0 asks for nothing; both return 0
    // lines drawn.
    EXPECT_EQ(aimCorrection(empty, 1000, true, aimed.line(), [](int) { return 0; }), 0);
    ClickStroke one;
    one.record({1, 1});
    EXPECT_EQ(aimCorrection(one, 0, true, aimed.line(), [](int) { return 0; }), 0);
    // A generator out of range is held to the stroke.
    EXPECT_EQ(aimCorrection(one, 2, true, aimed.line(), [](int) { return 99; }), 2);
    // The first two calls added no targets, so only the two lines of the last call are recorded,
    // both at the single point.
    EXPECT_EQ(aimed.targets, (std::vector<QPoint>{{1, 1}, {1, 1}}));
}

} // namespace
