#include "geometry/contour.h"
#include "render/strokes.h"
#include "renderfixture.h"
#include "templates/sealtemplates.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velunor;
using velunor::test::inkRunsInColumn;
using velunor::test::inkRunsInRow;
using velunor::test::isInk;
using velunor::test::RenderFixture;

namespace {

StrokeArgs frameArgs(const SealDocument &d)
{
    StrokeArgs a;
    a.picture = &d.framePicture;
    a.pictureCount = d.pictureFrameCount;
    a.fromPictures = d.frameFromPictures();
    a.width1Mm = a.fromPictures ? d.pictureFrameThicknessMm : d.frameLine1Mm;
    a.width2Mm = d.frameLine2Mm;
    a.gapMm = d.frameGapMm;
    a.colour = d.frameColor;
    a.record = d.pictureFrameBlock();
    return a;
}

void makeRectangle(SealDocument &d, double x, double y)
{
    d.shapeKind = ShapeKind::Rectangle;
    d.semiAxisXMm = x;
    d.semiAxisYMm = y;
    buildRectangle(d.outlineNodes, d.outlineNodeCount, x, y);
}

} // namespace

TEST(FrameStroke, DefaultFrameOnTheCircle)
{
    RenderFixture f;
    lineit(*f.ctx, frameArgs(f.doc));
    // Line 1 from 475 to 465 px, interval to 455, line 2 to 450, white inside.
    const struct {
        double r;
        bool ink;
    } probes[] = {
        {476, false}, {474, true}, {466, true},  {464, false}, {456, false},
        {454, true},  {451, true}, {449, false}, {300, false}, {0, false},
    };
    for (auto p : probes)
        EXPECT_EQ(f.inkAtRadius(p.r), p.ink) << "radius " << p.r;
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 1.0);
    EXPECT_EQ(f.ctx->ringOffsetLimitMm, 19.0);
}

TEST(FrameStroke, EveryLineOfTheFrameKeepsAPixelAtSmallSizes)
{
    // Line 2 is 0.2 mm: under a pixel below 200 px, where both its edges can round alike.
    struct Case {
        int side;
        double radiusMm;
    };
    const Case cases[] = {{140, 18.93}, {140, 19.0}, {141, 18.8}, {100, 18.93}, {200, 18.93}, {600, 18.93}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " px, radius " << c.radiusMm);
        RenderFixture f(c.side);
        f.doc.radiusMm = c.radiusMm;
        lineit(*f.ctx, frameArgs(f.doc));
        const int centre = c.side / 2;
        EXPECT_EQ(inkRunsInColumn(f.image, centre, 0, centre), 2);
        EXPECT_EQ(inkRunsInRow(f.image, centre, centre, c.side - 1), 2);
    }
}

TEST(FrameStroke, NoFrameDrawsNothingAndKeepsTheLimit)
{
    RenderFixture f;
    f.doc.frameLine1Mm = f.doc.frameLine2Mm = f.doc.frameGapMm = 0;
    lineit(*f.ctx, frameArgs(f.doc));
    EXPECT_EQ(f.ctx->ringOffsetMm, 0.0);
    EXPECT_EQ(f.ctx->ringOffsetLimitMm, 2147483647.0);
    EXPECT_EQ(f.image.pixel(500 + 470, 500), qRgb(255, 255, 255));
}

TEST(FrameStroke, ColourZeroMeansTheInkColour)
{
    RenderFixture f;
    f.doc.inkColor = 0xFF0000; // blue
    lineit(*f.ctx, frameArgs(f.doc));
    EXPECT_EQ(f.image.pixel(500 + 470, 500), qRgb(0, 0, 255));
}

TEST(FrameStroke, ExplicitColourIsUsed)
{
    RenderFixture f;
    f.doc.frameColor = 0x00FF00; // green
    lineit(*f.ctx, frameArgs(f.doc));
    EXPECT_EQ(f.image.pixel(500 + 470, 500), qRgb(0, 255, 0));
}

TEST(FrameStroke, SolidFrameOnARectangleHasMitredSides)
{
    RenderFixture f;
    makeRectangle(f.doc, 15, 10);
    lineit(*f.ctx, frameArgs(f.doc));
    // 25 px per mm: the top side's line 1 covers rows 250..260 below the top edge at y = 250.
    EXPECT_TRUE(isInk(f.image, 500, 255));
    EXPECT_FALSE(isInk(f.image, 500, 265));
    EXPECT_TRUE(isInk(f.image, 500, 272));
    EXPECT_FALSE(isInk(f.image, 500, 300));
    // Left side, corner region covered too.
    EXPECT_TRUE(isInk(f.image, 130, 500));
    EXPECT_TRUE(isInk(f.image, 130, 255));
    EXPECT_EQ(f.ctx->ringOffsetLimitMm, 10.0);
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 1.0);
}

TEST(PictureBand, CopiesAreSharedBySideLength)
{
    struct Case {
        bool perSide;
        int longSide, shortSide;
    };
    for (const Case c : {Case{false, 2, 1}, Case{true, 6, 6}}) {
        SCOPED_TRACE(c.perSide);
        RenderFixture f;
        makeRectangle(f.doc, 20, 10);
        f.doc.controls.checkBox[1] = true; // frame of pictures
        f.doc.pictureFrameCount = 6;
        f.doc.pictureFrameThicknessMm = 2;
        f.doc.pictureFramePerSide = c.perSide;
        lineit(*f.ctx, frameArgs(f.doc));
        // Teeth point outwards: just inside the outer edge every copy shows one narrow spike.
        const int topRow = 250 + 3, leftColumn = 0 + 3;
        EXPECT_EQ(inkRunsInRow(f.image, topRow, 60, 940), c.longSide);
        EXPECT_EQ(inkRunsInColumn(f.image, leftColumn, 290, 710), c.shortSide);
        EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 2.0);
    }
}

TEST(PictureBand, WhitePictureDrawsNothingButAdvances)
{
    RenderFixture f;
    f.doc.controls.checkBox[1] = true;
    f.doc.framePicture = QImage(10, 10, QImage::Format_RGB32);
    f.doc.framePicture.fill(Qt::white);
    lineit(*f.ctx, frameArgs(f.doc));
    EXPECT_EQ(f.image.pixel(500 + 470, 500), qRgb(255, 255, 255));
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 1.5);
}

TEST(PictureBand, ToothBandOnTheCircleRunsAllRound)
{
    RenderFixture f;
    f.doc.controls.checkBox[1] = true;
    lineit(*f.ctx, frameArgs(f.doc));
    // Near the inner edge (bases of the triangles) the band is almost solid; outside it, white.
    int inkAtBase = 0;
    for (int deg = 0; deg < 360; ++deg) {
        const double t = deg * M_PI / 180;
        inkAtBase += isInk(f.image, 500 + int(441 * std::cos(t)), 500 + int(441 * std::sin(t)));
    }
    EXPECT_GT(inkAtBase, 300);
    EXPECT_FALSE(f.inkAtRadius(476));
    EXPECT_FALSE(f.inkAtRadius(400));
}

TEST(PictureBand, BandThinnerThanHalfAPixelStillAdvances)
{
    RenderFixture f(100);
    f.doc.controls.checkBox[1] = true;
    f.doc.pictureFrameThicknessMm = 0.1; // 0.25 px
    lineit(*f.ctx, frameArgs(f.doc));
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 0.1);
    EXPECT_EQ(f.image.pixel(50 + 47, 50), qRgb(255, 255, 255));
}

TEST(InnerStroke, BeyondTheLimitDrawsNothingAndKeepsTheOffset)
{
    RenderFixture f;
    f.ctx->ringOffsetLimitMm = 5.0;
    f.ctx->ringOffsetMm = 4.9;
    StrokeArgs a;
    a.width1Mm = 0.3;
    a.startMm = 4.9;
    lineit(*f.ctx, a);
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 4.9);
    EXPECT_FALSE(f.inkAtRadius(25 * (19 - 4.95)));
}

TEST(InnerStroke, NoAdvanceLeavesTheOffset)
{
    RenderFixture f;
    StrokeArgs a;
    a.width1Mm = 1;
    a.startMm = 2;
    a.noAdvance = true;
    f.ctx->ringOffsetMm = 2;
    lineit(*f.ctx, a);
    EXPECT_TRUE(f.inkAtRadius(25 * 16.5));
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 2);
}

TEST(PictureBand, CellsOutsideThePictureAreSkippedWithoutChangingIt)
{
    // The same band drawn on a 200 × 200 picture and on one three times as wide or tall (same
    // scale, centre moved by 200 pixels): the small picture must equal the middle of the large
    // one, so skipping the cells beyond its edges loses none that reach into it.
    struct Case {
        const char *name;
        uint8_t kind;
        double x, y;
    };
    for (const Case c : {Case{"rectangle wider than the picture", ShapeKind::Rectangle, 30, 18},
                         Case{"rectangle taller than the picture", ShapeKind::Rectangle, 18, 30},
                         Case{"circle larger than the picture", ShapeKind::Circle, 25, 25}}) {
        SCOPED_TRACE(c.name);
        auto render = [&c](int width, int height, int64_t *visited) {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::white);
            RasterCanvas canvas(image);
            SealDocument doc;
            if (c.kind == ShapeKind::Rectangle)
                makeRectangle(doc, c.x, c.y);
            else
                doc.radiusMm = doc.semiAxisXMm = doc.semiAxisYMm = c.x;
            doc.controls.checkBox[1] = true;
            doc.pictureFrameThicknessMm = 3;
            RenderContext ctx(doc, canvas, ProgressCallback());
            ctx.targetCentreX = width / 2;
            ctx.targetCentreY = height / 2;
            ctx.targetSizePx = std::min(width, height);
            lineit(ctx, frameArgs(doc));
            *visited = ctx.visitedBandCells;
            return image;
        };
        int64_t small = 0, wide = 0, tall = 0;
        const QImage picture = render(200, 200, &small);
        const QImage wider = render(600, 200, &wide);
        const QImage taller = render(200, 600, &tall);
        EXPECT_EQ(picture, wider.copy(200, 0, 200, 200));
        EXPECT_EQ(picture, taller.copy(0, 200, 200, 200));
        EXPECT_LT(small, c.x > c.y ? wide : tall); // the large pictures show more of the band
    }
}

// A polyline's rings stop where the outline leaves no room inside. The search for that room is
// bounded by the picture; on outlines people draw it finds exactly what the unbounded search
// found, at every picture size.
TEST(FrameStroke, PolylineRoomInsideIsFoundAsBeforeOnRealOutlines)
{
    auto polylineOf = [](const char *templateName) {
        SealDocument d = *buildTemplate(QString::fromLatin1(templateName));
        d.shapeKind = ShapeKind::Polyline;
        return d;
    };
    auto offCentreEllipse = [] {
        // Drawn with the most nodes a design holds, off the seal's centre.
        SealDocument d;
        d.shapeKind = ShapeKind::Polyline;
        d.outlineNodeCount = MaxOutlineNodeCount;
        const int n = d.outlineNodeCount;
        for (int i = 1; i <= n; ++i) {
            const double a0 = 2 * std::numbers::pi * (i - 1) / n, a1 = 2 * std::numbers::pi * i / n;
            d.outlineNodes[size_t(i)] = {3 + 18 * std::cos(a0), -2 + 15 * std::sin(a0), 3 + 18 * std::cos(a1),
                                         -2 + 15 * std::sin(a1)};
        }
        return d;
    };
    auto squareWithOpenEnd = [] {
        SealDocument d;
        d.shapeKind = ShapeKind::Polyline;
        buildRectangle(d.outlineNodes, d.outlineNodeCount, 10, 10);
        d.polylineOpenEnd = true;
        return d;
    };
    // Radii as the search found them before it was bounded by the picture.
    const struct {
        const char *name;
        SealDocument design;
        double radiusMm;
    } cases[] = {
        {"corner stamp", polylineOf("corner-stamp"), 20},
        {"personal stamp", polylineOf("personal"), 7.5},
        {"triangle", polylineOf("triangle"), 10.499839782714844},
        {"off-centre ellipse of 996 nodes", offCentreEllipse(), 14.999948182021084},
        {"square with an open end", squareWithOpenEnd(), 10},
    };
    for (const auto &c : cases) {
        for (const int side : {16, 140, 600, 2800}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << side << " px");
            RenderFixture f(side);
            f.doc = c.design;
            f.doc.controls.checkBox[1] = false;
            f.doc.frameLine1Mm = 1; // a stamp may have no frame of its own
            lineit(*f.ctx, frameArgs(f.doc));
            EXPECT_EQ(f.ctx->ringOffsetLimitMm, c.radiusMm);
            EXPECT_GT(f.ctx->inscribedSegmentChecks, 0);
            EXPECT_LT(f.ctx->inscribedSegmentChecks, MaxInscribedSegmentChecks);
        }
    }
}
