/*
 * Tests the outline editor panel, where the seal outline is chosen by kind buttons. Its size is
 * typed into fields or picked with the mouse on a 150 × 150 pixel thumbnail. The thumbnail maps
 * the design field, 40 mm by default, onto 150 pixels around its centre at (75, 75), so one
 * millimetre is 3.75 pixels. While the outline is not fixed, clicks set its size or add polyline
 * points; once fixed, pointer moves only report coordinates in the host's status. Fields, arrows
 * and the corner or segment selector all write into the host's document, and showDocument lays the
 * panel out again from loaded control state.
 */
#include "gui/shape/outlineeditorpanel.h"
#include "panelfixture.h"
#include "render/preview.h"
#include "widgets/thumbnailview.h"
#include "widgets/updown.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct OutlinePanelFixture : test::PanelFixture<OutlineEditorPanel> {
    ThumbnailView *sform = nullptr;

    // The panel is shown and exposed so mouse events reach the thumbnail. Reports made during
    // setup are cleared so each test counts only its own.
    void SetUp() override
    {
        PanelFixture::SetUp();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        sform = panel->thumbnail();
        host.changeReports = 0;
    }

    QString text(const char *name) const { return child<QLineEdit>(name)->text(); }
    QString caption(const char *name) const { return child<QLabel>(name)->text(); }
    void kind(const char *button) const { child<QToolButton>(button)->click(); }
    // Moving before clicking matters: the thumbnail tracks the mouse, and moves feed both the
    // polyline preview and the coordinate status.
    void moveTo(int x, int y) const { QTest::mouseMove(sform, QPoint(x, y)); }
    void clickAt(int x, int y, Qt::MouseButton b = Qt::LeftButton) const
    {
        moveTo(x, y);
        QTest::mouseClick(sform, b, {}, QPoint(x, y));
    }
};

TEST_F(OutlinePanelFixture, StartsWithTheFixedCircle)
{
    EXPECT_TRUE(child<QToolButton>("SpeedButton7")->isChecked());
    EXPECT_EQ(caption("Label10"), QStringLiteral("Радиус"));
    EXPECT_EQ(text("Edit6"), QStringLiteral("19"));
    EXPECT_TRUE(child("Edit6")->isEnabled());
    EXPECT_FALSE(shown("Edit7"));
    EXPECT_FALSE(shown("spinedit2"));
    EXPECT_EQ(child<QSpinBox>("SpinEdit1")->value(), 40);
    EXPECT_EQ(sform->size(), QSize(150, 150));
    EXPECT_TRUE(sform->hasMouseTracking());
}

TEST_F(OutlinePanelFixture, CircleSizedByMouseShowsFifteenDigits)
{
    // Pressing the already-down circle button starts sizing by mouse: the outline is no longer
    // fixed, the radius field is disabled and the cursor becomes a cross.
    kind("SpeedButton7");
    EXPECT_FALSE(host.doc.outlineFixed);
    EXPECT_FALSE(child("Edit6")->isEnabled()) << "the size follows the pointer";
    EXPECT_EQ(sform->cursor().shape(), Qt::CrossCursor);

    // The click is 50 pixels right of centre; 50 / 3.75 = 13.333… mm. That value becomes the
    // radius and both semi-axes, and the outline is fixed again.
    clickAt(125, 75);
    EXPECT_EQ(text("Edit6"), QStringLiteral("13.3333333333333"));
    EXPECT_EQ(text("Edit7"), QStringLiteral("13.3333333333333"));
    EXPECT_EQ(host.doc.radiusMm, 13.3333333333333);
    EXPECT_EQ(host.doc.semiAxisXMm, 13.3333333333333);
    EXPECT_EQ(host.doc.semiAxisYMm, 13.3333333333333);
    EXPECT_TRUE(host.doc.outlineFixed);
    EXPECT_TRUE(child("Edit6")->isEnabled());
    EXPECT_EQ(sform->cursor().shape(), Qt::ArrowCursor);
    EXPECT_GE(host.changeReports, 1);

    // Fixed: moves only report coordinates, clicks do nothing.
    clickAt(149, 75);
    EXPECT_EQ(host.doc.radiusMm, 13.3333333333333);
    EXPECT_EQ(host.status, QStringLiteral("Координаты  X = 19.7 мм,  Y = 0 mm"));
}

TEST_F(OutlinePanelFixture, TypedRadiusAndArrows)
{
    // For a circle both radius fields show the one radius, and it is also stored as both
    // semi-axes.
    child<QLineEdit>("Edit6")->setText(QStringLiteral("15"));
    EXPECT_EQ(host.doc.radiusMm, 15);
    EXPECT_EQ(text("Edit7"), QStringLiteral("15")) << "one radius, mirrored";
    EXPECT_EQ(host.doc.semiAxisYMm, 15);
    EXPECT_GE(host.changeReports, 1);

    child<QLineEdit>("Edit6")->setText(QStringLiteral("0.1"));
    // Stepping 0.1 down by a tenth stops at 0.
    child<UpDown>("UpDown6")->step(-1);
    EXPECT_EQ(text("Edit6"), QStringLiteral("0"));

    // Unparseable text is rejected without a message box and the stored 0 is shown again.
    child<QLineEdit>("Edit6")->setText(QStringLiteral("zwei"));
    EXPECT_TRUE(catcher.errors.empty()) << "no message box";
    EXPECT_EQ(text("Edit6"), QStringLiteral("0")) << "the stored value comes back";
    EXPECT_EQ(host.doc.radiusMm, 0);
}

TEST_F(OutlinePanelFixture, KindButtonsLayTheFieldsOut)
{
    // A regular polygon uses the selector as its corner count, starting at and limited below by 3.
    kind("SpeedButton5");
    EXPECT_EQ(host.doc.shapeKind, ShapeKind::RegularPolygon);
    EXPECT_EQ(caption("label3"), QStringLiteral("Кол-во углов"));
    EXPECT_TRUE(shown("spinedit2"));
    EXPECT_EQ(child<QSpinBox>("spinedit2")->value(), 3);
    EXPECT_EQ(child<QSpinBox>("spinedit2")->minimum(), 3);
    EXPECT_FALSE(shown("Edit7"));

    kind("SpeedButton6");
    EXPECT_EQ(caption("Label10"), QStringLiteral("Радиус X"));
    EXPECT_EQ(caption("Label11"), QStringLiteral("Радиус Y"));
    EXPECT_TRUE(shown("Edit7"));
    EXPECT_FALSE(shown("spinedit2"));
    // The click is 40 pixels right and 10 below centre: 40 / 3.75 = 10.67 mm and 10 / 3.75 = 2.67
    // mm.
    clickAt(115, 65); // 40 × 10 pixels: 10.67 × 2.67 mm
    EXPECT_EQ(host.doc.semiAxisXMm, 10.6666666666667);
    EXPECT_EQ(host.doc.semiAxisYMm, 2.66666666666667);

    // A polyline uses four coordinate fields for one segment, all starting at 0, and the selector
    // as the segment number. It starts with no nodes.
    kind("SpeedButton4");
    EXPECT_EQ(caption("Label10"), QStringLiteral("X1"));
    EXPECT_EQ(caption("label3"), QStringLiteral("Номер линии"));
    for (const char *name : {"Edit6", "Edit7", "Edit8", "Edit9"})
        EXPECT_EQ(text(name), QStringLiteral("0")) << name;
    EXPECT_TRUE(shown("Edit8"));
    EXPECT_TRUE(child("Edit6")->isEnabled());
    EXPECT_EQ(host.doc.outlineNodeCount, 0);
}

TEST_F(OutlinePanelFixture, PolylineDrawnWithTheMouseAndEditedInTheFields)
{
    QSignalSpy laidOut(panel.get(), &OutlineEditorPanel::outlineKindLaidOut);
    kind("SpeedButton4");
    EXPECT_EQ(laidOut.count(), 1);
    // Each left click adds a point. Points 30 pixels from centre sit at ±8 mm (30 / 3.75).
    clickAt(45, 45);
    moveTo(105, 45);
    clickAt(105, 45);
    moveTo(105, 105);
    clickAt(105, 105);
    moveTo(45, 45);
    clickAt(45, 45);
    // The outline is not taken as a finished three-node shape before the right click.
    EXPECT_FALSE(outlineIsSet(host.doc) && host.doc.outlineNodeCount == 3);
    // The right click ends drawing. The last click returned to the first point, so the three
    // segments close the triangle.
    clickAt(45, 45, Qt::RightButton);
    ASSERT_EQ(host.doc.outlineNodeCount, 3);
    EXPECT_TRUE(outlineIsSet(host.doc));
    // The selector now spans segments 1 to 3 and shows the last one.
    auto *selector = child<QSpinBox>("spinedit2");
    EXPECT_EQ(selector->value(), 3);
    EXPECT_EQ(selector->minimum(), 1);
    EXPECT_EQ(selector->maximum(), 3);
    // Segment 3 runs from (8, 8) back to the first point (-8, -8).
    EXPECT_EQ(text("Edit6"), QStringLiteral("8"));
    EXPECT_EQ(text("Edit7"), QStringLiteral("8"));
    EXPECT_EQ(text("Edit8"), QStringLiteral("-8"));
    EXPECT_EQ(text("Edit9"), QStringLiteral("-8"));

    // Nodes are indexed by segment number, so the fields for segment 2 write outlineNodes[2].
    selector->setValue(2);
    EXPECT_EQ(text("Edit6"), QStringLiteral("8"));
    EXPECT_EQ(text("Edit7"), QStringLiteral("-8"));
    // A segment's start is joined to the previous segment's end, so editing Y1 of segment 2 also
    // moves Y2 of segment 1.
    child<QLineEdit>("Edit7")->setText(QStringLiteral("-10"));
    EXPECT_EQ(host.doc.outlineNodes[2].y1Mm, -10);
    EXPECT_EQ(host.doc.outlineNodes[1].y2Mm, -10) << "the joined end of segment 1 moves along";
    host.changeReports = 0;
    // Likewise the end of segment 2 is joined to the start of segment 3.
    child<QLineEdit>("Edit9")->setText(QStringLiteral("9"));
    EXPECT_EQ(host.doc.outlineNodes[2].y2Mm, 9);
    EXPECT_GE(host.changeReports, 1) << "a typed polyline point reaches the preview";
    EXPECT_EQ(host.doc.outlineNodes[3].y1Mm, 9);
    // The X2 arrow steps 8 to 8.1 and carries the joined start of segment 3 along with it.
    child<UpDown>("UpDown8")->step(+1);
    EXPECT_EQ(text("Edit8"), QStringLiteral("8.1"));
    EXPECT_EQ(host.doc.outlineNodes[3].x1Mm, 8.1);
}

TEST_F(OutlinePanelFixture, DesignFieldSizeRescalesTheThumbnail)
{
    // A larger design field keeps the radius in millimetres but scales the thumbnail: 19 mm × 150
    // / 80 pixels per mm = 35.6, stored as 36 pixels.
    child<QSpinBox>("SpinEdit1")->setValue(80);
    EXPECT_EQ(host.doc.sealSizeMm, 80);
    EXPECT_EQ(host.doc.radiusMm, 19) << "the outline keeps its millimetres";
    EXPECT_EQ(host.doc.thumbRadiusPx, 36);
    EXPECT_EQ(host.changeReports, 1);
}

TEST_F(OutlinePanelFixture, LoadedPolygonLaysOutAndResetsTheCornerCount)
{
    host.doc.shapeKind = ShapeKind::RegularPolygon;
    host.doc.polygonCorners = 7;
    host.doc.controls.spinedit2 = 7;
    host.doc.controls.speedButtonDown.fill(false);
    host.doc.controls.speedButtonDown[5] = true;
    // showDocument presses the saved kind button and enables the field. As asserted, it also
    // resets the corner count to 3 rather than keeping the loaded 7.
    panel->showDocument();
    EXPECT_TRUE(child<QToolButton>("SpeedButton5")->isChecked());
    EXPECT_TRUE(child("Edit6")->isEnabled());
    EXPECT_EQ(host.doc.polygonCorners, 3);
}

} // namespace

// Typing X1 = -5 for segment 2 of a drawn square pulls that side within 1.2 mm of the seal's
// centre. The rings used to stop at the distance of the outline from the centre, so every ring
// line vanished from the preview though the outline still has room for them.
TEST_F(OutlinePanelFixture, PolylineCornerNearTheCentreKeepsItsRingText)
{
    CharStyle red;
    red.autoColor = false;
    red.color = 0x0000FF;
    // The ring text is set in a fixed colour so its pixels can be told apart in the preview.
    host.doc.topText.clear(red);
    host.doc.topText.append(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ"), red);
    kind("SpeedButton4");
    // Five clicks around a square, the last back at the start, then a right click, give four
    // closed segments.
    for (const QPoint p : {QPoint(45, 45), QPoint(105, 45), QPoint(105, 105), QPoint(45, 105), QPoint(45, 45)}) {
        moveTo(p.x(), p.y());
        clickAt(p.x(), p.y());
    }
    clickAt(45, 45, Qt::RightButton);
    ASSERT_EQ(host.doc.outlineNodeCount, 4);
    // Renders the preview at 600 × 600 and counts the pixels whose RGB is exactly red. The stored
    // 0x0000FF comes out as 0xFF0000 in the image's RGB order.
    auto redPixels = [&] {
        QImage image(600, 600, QImage::Format_RGB32);
        EXPECT_EQ(preview(host.doc, image, false).result, PreviewResult::Drawn);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        return n;
    };
    const int square = redPixels();
    // The undistorted square must lay a clearly visible amount of ring text to serve as the
    // baseline.
    ASSERT_GT(square, 2000);

    child<QSpinBox>("spinedit2")->setValue(2);
    // X1 of segment 2 at −5 pulls that side toward the centre and, through the joined ends,
    // segment 1's end too. At least half of the red pixels must remain.
    child<QLineEdit>("Edit6")->setText(QStringLiteral("-5"));
    ASSERT_EQ(host.doc.outlineNodes[2].x1Mm, -5);
    EXPECT_EQ(host.doc.outlineNodes[1].x2Mm, -5);
    EXPECT_GT(redPixels(), square / 2) << "the ring text is still laid";
}
