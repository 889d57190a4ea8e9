/*
 * Tests the outline editor functions that the shape thumbnail calls, each acting directly on a
 * SealDocument. The thumbnail's centre is pixel (75, 75), and each pixel from it is 4/15 mm: 75
 * pixels are 20 mm, 60 are 16 mm and 50 are 13.33 mm. Circles and rectangles are sized by one
 * click, which finishSizing then fixes. A polyline grows by a segment per click, its last segment
 * following the pointer until a right click drops it. Segments sit in outlineNodes at indexes 1 to
 * outlineNodeCount, as start and end coordinates in mm.
 */
#include "document/sealdocument.h"
#include "geometry/outlineeditor.h"
#include "geometry/outlinethumbnail.h"
#include "geometry/units.h"
#include "render/preview.h"

#include <gtest/gtest.h>

using namespace velunor;
namespace oe = velunor::outlineeditor;

namespace {

// Moves the pointer to (x, y) and releases a button there, as the thumbnail reports it.
void clickAt(SealDocument &doc, int x, int y, bool right = false)
{
    oe::pointerMoved(doc, x, y);
    oe::pointerReleased(doc, right, x, y);
}

TEST(OutlineEditor, PointerSizesAreLimitedToTheThumbnail)
{
    SealDocument doc;
    struct Case {
        int x, y, radius, halfWidth, halfHeight, mouseX, mouseY;
    };
    // The radius is the distance from (75, 75), kept between 2 and 75. (78, 79) is 5 away, (76,
    // 75) is 1 away and becomes 2, and (300, 300) becomes 75. The half sizes stay unclamped, and x
    // = -20 is reported as 1.
    for (const Case &k :
         {Case{150, 75, 75, 75, 0, 150, 75}, Case{75, 75, 2, 0, 0, 75, 75}, Case{300, 300, 75, 225, 225, 300, 300},
          Case{-20, 75, 75, 95, 0, 1, 75}, Case{78, 79, 5, 3, 4, 78, 79}, Case{76, 75, 2, 1, 0, 76, 75}}) {
        oe::pointerMoved(doc, k.x, k.y);
        EXPECT_EQ(doc.thumbRadiusPx, k.radius) << k.x << "," << k.y;
        EXPECT_EQ(doc.thumbHalfWidthPx, k.halfWidth);
        EXPECT_EQ(doc.thumbHalfHeightPx, k.halfHeight);
        EXPECT_EQ(doc.thumbMouseX, k.mouseX);
        EXPECT_EQ(doc.thumbMouseY, k.mouseY);
    }
}

TEST(OutlineEditor, CoordinateTextIsPaddedAndLocalised)
{
    SealDocument doc;
    // X is 20 mm because pixel 150 is 75 pixels right of the centre.
    const QString expected = QStringLiteral("Координаты  X = 20 мм,    Y = 0 mm");
    EXPECT_EQ(oe::coordinateText(doc, 150, 75, QLocale::c()), expected);
    // Padding keeps "Y =" at column 26 whatever the width of X: four spaces follow "20 мм," and
    // two follow "13,3 мм,".
    EXPECT_EQ(oe::coordinateText(doc, 150, 75, QLocale::c()).indexOf(QStringLiteral("Y =")), 26);
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // ptomm(50) = 13.33.. → 13,3; ptomm(-1) = -0.266.. → -0,3
    EXPECT_EQ(oe::coordinateText(doc, 125, 74, ru), QStringLiteral("Координаты  X = 13,3 мм,  Y = -0,3 mm"));
}

TEST(OutlineEditor, SizingACircleAndFixingItWithAClick)
{
    SealDocument doc;
    oe::chooseKind(doc, ShapeKind::Circle);
    EXPECT_FALSE(doc.outlineFixed);
    EXPECT_FALSE(outlineIsSet(doc));
    oe::pointerMoved(doc, 125, 75);
    // The release is 50 pixels out, so the circle gets 50 × 4/15 = 13.333… mm in both sizes.
    const oe::Release r = oe::pointerReleased(doc, false, 125, 75);
    ASSERT_FALSE(r.ignored);
    EXPECT_FALSE(r.polyline);
    EXPECT_EQ(r.sizeX, 13.333333333333334);
    EXPECT_EQ(r.sizeY, 13.333333333333334);
    // finishSizing fixes the outline, and only then does outlineIsSet hold.
    oe::finishSizing(doc);
    EXPECT_TRUE(doc.outlineFixed);
    EXPECT_TRUE(outlineIsSet(doc));
    // A fixed outline takes no more clicks.
    EXPECT_TRUE(oe::pointerReleased(doc, false, 10, 10).ignored);
    EXPECT_EQ(doc.radiusMm, 13.333333333333334);
}

TEST(OutlineEditor, RectangleClickBuildsFourSegments)
{
    SealDocument doc;
    oe::chooseKind(doc, ShapeKind::Rectangle);
    oe::pointerMoved(doc, 135, 105); // 60 × 30 pixels from the centre: 16 × 8 mm
    const oe::Release r = oe::pointerReleased(doc, false, 135, 105);
    EXPECT_DOUBLE_EQ(r.sizeX, 16.0);
    EXPECT_DOUBLE_EQ(r.sizeY, 8.0);
    oe::finishSizing(doc);
    // The rectangle becomes four segments whose farthest points lie at ±16 and ±8 mm.
    EXPECT_EQ(doc.outlineNodeCount, 4);
    double maxX = 0, maxY = 0;
    for (int i = 1; i <= 4; ++i) {
        maxX = std::max({maxX, std::fabs(doc.outlineNodes[i].x1Mm), std::fabs(doc.outlineNodes[i].x2Mm)});
        maxY = std::max({maxY, std::fabs(doc.outlineNodes[i].y1Mm), std::fabs(doc.outlineNodes[i].y2Mm)});
    }
    EXPECT_DOUBLE_EQ(maxX, 16.0);
    EXPECT_DOUBLE_EQ(maxY, 8.0);
}

TEST(OutlineEditor, DrawingAClosedPolylinePointByPoint)
{
    SealDocument doc;
    oe::chooseKind(doc, ShapeKind::Polyline);
    EXPECT_EQ(doc.outlineNodeCount, 0);

    clickAt(doc, 45, 45);
    EXPECT_EQ(doc.outlineNodeCount, 1);
    EXPECT_TRUE(doc.polylineRubberBand);
    EXPECT_FALSE(outlineIsSet(doc)) << "a single live segment is no outline";

    // Each further point: the pointer moves there (the thumbnail redraw lets the live segment's
    // end follow it), then a click starts the next segment.
    auto pointAt = [&doc](int x, int y) {
        oe::pointerMoved(doc, x, y);
        QImage thumbnail = newThumbnail();
        // showform redraws the thumbnail. This redraw lets the live segment's end follow the
        // pointer.
        showform(doc, thumbnail);
        return oe::pointerReleased(doc, false, x, y);
    };
    pointAt(105, 45);
    pointAt(105, 105);
    // Each click adds a segment, so three more points make four: three fixed and one live.
    oe::Release r = pointAt(45, 45); // back on the first point
    EXPECT_EQ(doc.outlineNodeCount, 4);
    EXPECT_EQ(r.selectedSegment, 3);
    EXPECT_TRUE(outlineIsSet(doc));

    // A right click removes the live segment and ends drawing, leaving three. The first point's x
    // is 45 − 75 = −30 pixels, which is −8 mm.
    r = oe::pointerReleased(doc, true, 45, 45); // drop the segment that follows the pointer
    EXPECT_EQ(doc.outlineNodeCount, 3);
    EXPECT_FALSE(doc.polylineRubberBand);
    EXPECT_FALSE(doc.polylineOpenEnd);
    EXPECT_EQ(r.selectedSegment, 3);
    EXPECT_EQ(r.selectorMinimum, 1);
    EXPECT_EQ(r.selectorMaximum, 3);
    EXPECT_EQ(doc.outlineNodes[3].x2Mm, doc.outlineNodes[1].x1Mm) << "closed on the first point";
    EXPECT_EQ(doc.outlineNodes[3].y2Mm, doc.outlineNodes[1].y1Mm);
    EXPECT_EQ(doc.outlineNodes[1].x1Mm, -8.0);

    // A second right click lets the end of the last segment follow the pointer again.
    oe::pointerReleased(doc, true, 45, 45);
    EXPECT_TRUE(doc.polylineRubberBand);
    EXPECT_EQ(doc.outlineNodeCount, 3);
}

TEST(OutlineEditor, RightClickOnASingleLiveSegmentLeavesAnEmptyPolyline)
{
    SealDocument doc;
    oe::chooseKind(doc, ShapeKind::Polyline);
    clickAt(doc, 20, 20);
    // Dropping the only segment leaves none, and the selector range falls to 0..0.
    const oe::Release r = oe::pointerReleased(doc, true, 30, 30);
    EXPECT_EQ(doc.outlineNodeCount, 0);
    EXPECT_EQ(r.selectedSegment, 0);
    EXPECT_EQ(r.selectorMinimum, 0);
    EXPECT_EQ(r.selectorMaximum, 0);
    EXPECT_FALSE(outlineIsSet(doc));
}

TEST(OutlineEditor, PolylineStopsAtTheMostSegmentsTheFileHolds)
{
    SealDocument doc;
    oe::chooseKind(doc, ShapeKind::Polyline);
    // Clicks past MaxOutlineNodeCount add nothing. The right click then drops the live segment,
    // leaving one fewer.
    for (int i = 0; i < MaxOutlineNodeCount + 10; ++i)
        clickAt(doc, 10 + i % 100, 10 + i % 7);
    EXPECT_EQ(doc.outlineNodeCount, MaxOutlineNodeCount);
    oe::pointerReleased(doc, true, 0, 0);
    EXPECT_EQ(doc.outlineNodeCount, MaxOutlineNodeCount - 1);
}

// A closed square polyline: (0,0)-(10,0)-(10,10)-(0,10)-(0,0).
SealDocument closedSquare()
{
    SealDocument doc;
    doc.shapeKind = ShapeKind::Polyline;
    doc.outlineFixed = false;
    // Five points close the square into four segments at indexes 1 to 4. Index 0 is not used.
    const double pts[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    doc.outlineNodeCount = 4;
    for (int i = 1; i <= 4; ++i)
        doc.outlineNodes[i] = {pts[i - 1][0], pts[i - 1][1], pts[i][0], pts[i][1]};
    return doc;
}

TEST(OutlineEditor, EditingAPointMovesTheJoinedNeighbour)
{
    SealDocument doc = closedSquare();
    // The point (10, 10) ends segment 2 and starts segment 3, so both x values become 12.
    oe::sizeXChanged(doc, 12, 3); // start x of segment 3 and end x of segment 2
    EXPECT_EQ(doc.outlineNodes[3].x1Mm, 12);
    EXPECT_EQ(doc.outlineNodes[2].x2Mm, 12);
    // Segment 1's start moves, but segment 4's end on the same point keeps y = 0: the closing
    // joint is not followed.
    oe::sizeYChanged(doc, -3, 1); // segment 1: the closing end of segment 4 stays
    EXPECT_EQ(doc.outlineNodes[1].y1Mm, -3);
    EXPECT_EQ(doc.outlineNodes[4].y2Mm, 0);

    oe::segmentEndXChanged(doc, 11, 1); // end of 1 and start of 2
    EXPECT_EQ(doc.outlineNodes[1].x2Mm, 11);
    EXPECT_EQ(doc.outlineNodes[2].x1Mm, 11);
    oe::segmentEndYChanged(doc, 1, 4); // the last segment: segment 1 does not move
    EXPECT_EQ(doc.outlineNodes[4].y2Mm, 1);
    EXPECT_EQ(doc.outlineNodes[1].y1Mm, -3);

    const SealDocument before = doc;
    // A selection of 0 and an index past the count of 4 both leave every segment as it was.
    oe::sizeXChanged(doc, 5, 0);       // no segment selected
    oe::segmentEndXChanged(doc, 5, 9); // beyond the count
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(doc.outlineNodes[i], before.outlineNodes[i]);
}

TEST(OutlineEditor, CrossedCoordinatesAreNotAJoint)
{
    SealDocument doc = closedSquare();
    // Segment 1 ends at (5, 0) and segment 2 starts at (0, 5). The values match only crosswise, so
    // moving that end leaves segment 2 alone.
    doc.outlineNodes[1] = {0, 0, 5, 0};
    doc.outlineNodes[2] = {0, 5, 10, 10};
    oe::segmentEndXChanged(doc, 7, 1);
    EXPECT_EQ(doc.outlineNodes[1].x2Mm, 7);
    EXPECT_EQ(doc.outlineNodes[2].x1Mm, 0);
}

TEST(OutlineEditor, TypedSizesSetRadiusAxesAndRebuildShapes)
{
    SealDocument doc;
    // A negative size is stored as its magnitude, 12.5, for both radius and semi-axis, and the
    // thumbnail radius is recomputed with mmtop.
    oe::sizeXChanged(doc, -12.5, 0);
    EXPECT_EQ(doc.radiusMm, 12.5);
    EXPECT_EQ(doc.semiAxisXMm, 12.5);
    EXPECT_EQ(doc.thumbRadiusPx, mmtop(150, 12.5, 40));

    doc.shapeKind = ShapeKind::Rectangle;
    oe::sizeYChanged(doc, 4, 0);
    EXPECT_EQ(doc.outlineNodeCount, 4);

    // A fixed polygon takes a new corner count only with the next typed radius; then
    // segment 1 starts at the top vertex.
    doc.shapeKind = ShapeKind::RegularPolygon;
    doc.polygonCorners = 3;
    oe::sizeXChanged(doc, 10, 0);
    EXPECT_EQ(doc.outlineNodeCount, 3);
    doc.polygonCorners = 6;
    EXPECT_EQ(doc.outlineNodeCount, 3);
    oe::sizeXChanged(doc, 10, 0);
    // Six corners take effect only at the next typed radius. The first segment then starts at (0,
    // −10), the top vertex for radius 10.
    EXPECT_EQ(doc.outlineNodeCount, 6);
    EXPECT_NEAR(doc.outlineNodes[1].x1Mm, 0, 1e-12);
    EXPECT_NEAR(doc.outlineNodes[1].y1Mm, -10, 1e-12);

    doc.shapeKind = ShapeKind::None; // a design file being read
    // With no kind set, a typed size leaves the radius at 10.
    oe::sizeXChanged(doc, 3, 0);
    EXPECT_EQ(doc.radiusMm, 10);
}

TEST(OutlineEditor, PanelLayoutPerKind)
{
    struct Row {
        uint8_t kind;
        const char *x;
        const char *y;
        bool yShown, endShown, selectorShown;
        const char *selector;
        bool enabled;
    };
    const Row rows[] = {
        {ShapeKind::Polyline, "X1", "Y1", true, true, true, "Номер линии", true},
        {ShapeKind::RegularPolygon, "Радиус", "Радиус Y", false, false, true, "Кол-во углов", false},
        {ShapeKind::Ellipse, "Радиус X", "Радиус Y", true, false, false, "", false},
        {ShapeKind::Circle, "Радиус", "Радиус Y", false, false, false, "", false},
        {ShapeKind::Rectangle, "Радиус X", "Радиус Y", true, false, false, "", false},
    };
    for (const Row &r : rows) {
        SealDocument doc;
        doc.shapeKind = r.kind;
        doc.polylineRubberBand = true;
        // checkinst returns the size panel's captions, visibility and enabling for the kind, and
        // it always ends any live polyline segment.
        const oe::PanelLayout l = oe::checkinst(doc, false);
        EXPECT_FALSE(doc.polylineRubberBand);
        EXPECT_EQ(l.sizeXCaption, QString::fromUtf8(r.x)) << int(r.kind);
        EXPECT_EQ(l.sizeYCaption, QString::fromUtf8(r.y)) << int(r.kind);
        EXPECT_EQ(l.sizeYShown, r.yShown) << int(r.kind);
        EXPECT_EQ(l.segmentEndShown, r.endShown) << int(r.kind);
        EXPECT_EQ(l.selectorShown, r.selectorShown) << int(r.kind);
        EXPECT_EQ(l.selectorCaption, QString::fromUtf8(r.selector)) << int(r.kind);
        EXPECT_EQ(l.sizeFieldsEnabled, r.enabled) << int(r.kind);
    }
    SealDocument doc;
    doc.shapeKind = ShapeKind::Polyline;
    // A polyline normally clears its fields. While loading (true), it keeps them and gets no
    // selector value, while a regular polygon gets 3.
    EXPECT_TRUE(oe::checkinst(doc, false).clearFields);
    const oe::PanelLayout loading = oe::checkinst(doc, true);
    EXPECT_FALSE(loading.clearFields) << "a loaded polyline keeps its fields";
    EXPECT_FALSE(loading.selectorValue.has_value());
    doc.shapeKind = ShapeKind::RegularPolygon;
    EXPECT_EQ(oe::checkinst(doc, true).selectorValue, 3);
}

} // namespace
