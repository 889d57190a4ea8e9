/*
 * Exercises preview on square targets. It checks whether preview draws at all: NotDrawn leaves the
 * target untouched, Blank whitens it and Drawn paints the seal. It also checks where the frame and
 * inner lines land, that the target's format survives, how progress stages are reported, and that
 * the document is only read while its working values come back in the outcome. Other cases cover
 * the showramka frame sample, damaged designs that must still return, and a small preview that
 * must keep both frame lines. A pixel counts as ink whenever it is not pure white.
 */
#include "geometry/contour.h"
#include "render/preview.h"
#include "renderfixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace velunor;
using velunor::test::isInk;

namespace {
// The default fill is not white, so a target that preview whitened differs from one it left alone.
QImage canvasOf(int side, QRgb colour = qRgb(1, 2, 3))
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}
} // namespace

TEST(Preview, StopsWithoutTouchingTheTargetWhenThereIsNoOutline)
{
    struct Case {
        const char *name;
        uint8_t kind;
        bool fixed;
        int count;
        bool rubber;
    };
    // Each case leaves the outline unset: a circle or rectangle not yet fixed, a fixed polyline
    // with no nodes, or a polyline whose only segment still follows the mouse.
    const Case cases[] = {
        {"circle being sized", ShapeKind::Circle, false, 0, false},
        {"rectangle being sized", ShapeKind::Rectangle, false, 4, false},
        {"empty polyline", ShapeKind::Polyline, true, 0, false},
        {"polyline with one moving segment", ShapeKind::Polyline, false, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SealDocument doc;
        doc.shapeKind = c.kind;
        doc.outlineFixed = c.fixed;
        doc.outlineNodeCount = c.count;
        doc.polylineRubberBand = c.rubber;
        QImage img = canvasOf(50);
        const QImage before = img;
        EXPECT_FALSE(outlineIsSet(doc));
        EXPECT_EQ(preview(doc, img, true).result, PreviewResult::NotDrawn);
        // QImage comparison covers every pixel, so any write at all, even a white one, would fail
        // here.
        EXPECT_EQ(img, before);
    }
}

TEST(Preview, OutlineWithoutSegmentsGivesAWhiteTarget)
{
    SealDocument doc;
    doc.shapeKind = ShapeKind::Rectangle;
    // With no segments to draw, preview reports Blank and paints the whole target white over its
    // fill.
    doc.outlineNodeCount = 0;
    QImage img = canvasOf(50);
    EXPECT_EQ(preview(doc, img, true).result, PreviewResult::Blank);
    QImage white = canvasOf(50, qRgb(255, 255, 255));
    EXPECT_EQ(img, white);
}

TEST(Preview, DefaultSealHasFrameInnerLineAndEmblem)
{
    SealDocument doc;
    // 1000 px over the field gives 25 px per mm, the same scale as 3.5 px per mm at 140 px. So r =
    // 470 lies 18.8 mm out, 0.2 mm inside the 19 mm outline, and r = 439 lies 1.44 mm inside it.
    QImage img = canvasOf(1000);
    const PreviewOutcome outcome = preview(doc, img, false);
    EXPECT_EQ(outcome.result, PreviewResult::Drawn);
    EXPECT_EQ(outcome.working.outlineRadiusMm, 19.0);
    auto inkAt = [&](int r) { return isInk(img, 500 + r, 500); };
    EXPECT_TRUE(inkAt(470));  // frame line 1
    EXPECT_TRUE(inkAt(452));  // frame line 2
    EXPECT_FALSE(inkAt(446)); // ring line 1: indents 0.2 + 0.1 round an empty line
    EXPECT_TRUE(inkAt(439));  // inner outline line 1.3..1.6 mm
    EXPECT_FALSE(inkAt(433));
    EXPECT_TRUE(inkAt(0)); // emblem centre
    EXPECT_FALSE(isInk(img, 5, 5));
}

TEST(Preview, SixteenBitTargetsStaySixteenBit)
{
    SealDocument doc;
    QImage img(140, 140, QImage::Format_RGB16);
    img.fill(Qt::white);
    preview(doc, img, false);
    EXPECT_EQ(img.format(), QImage::Format_RGB16);
    EXPECT_TRUE(isInk(img, 70 + 65, 70)); // 19 mm = 66.5 px, rounded to 66; line 1 to 65
}

TEST(Preview, OpenPolylineEndIsLeftOut)
{
    SealDocument doc;
    doc.shapeKind = ShapeKind::Polyline;
    // buildRectangle lays out the four sides of a 10 by 10 mm rectangle. At 400 px, or 10 px per
    // mm, the top side runs along row 100 and the left side along column 100.
    buildRectangle(doc.outlineNodes, doc.outlineNodeCount, 10, 10);
    doc.outlineNodeCount = 4;
    doc.polylineOpenEnd = true;
    // Centre pictures are switched off so that no emblem ink lands near the pixels checked.
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    QImage img = canvasOf(400);
    preview(doc, img, false);
    // The left side (segment 4) is still following the mouse: not drawn.
    EXPECT_TRUE(isInk(img, 200, 100 + 1));
    EXPECT_FALSE(isInk(img, 100 + 1, 200));
}

TEST(Preview, FinalRenderReportsStagesAndClearsAtTheEnd)
{
    SealDocument doc;
    doc.controls.checkBox[1] = true; // picture frame reports percentages
    QStringList stages;
    int lastPercent = 0;
    QImage img = canvasOf(300);
    // The callback may receive an empty stage. Only new non-empty names are kept, and lastPercent
    // ends up holding the value from the final call.
    const PreviewOutcome outcome = preview(doc, img, true, [&](const QString &stage, int percent) {
        if (!stage.isEmpty() && !stages.contains(stage))
            stages << stage;
        lastPercent = percent;
    });
    EXPECT_TRUE(stages.contains(QStringLiteral("Наложение рамки: ")));
    EXPECT_TRUE(stages.contains(QStringLiteral("Наложение центральных рисунков: ")));
    // A final percent of -1 is how the render clears the progress display at the end.
    EXPECT_EQ(lastPercent, -1);
    EXPECT_TRUE(outcome.working.finalRender);
}

// The render reads the design only; the working values the design file keeps come back for the
// document's owner to write in.
TEST(Preview, LeavesTheDocumentAloneAndHandsBackItsWorkingValues)
{
    SealDocument doc;
    doc.topText.setPlainText(QStringLiteral("ВЕРХ"));
    doc.bottomText.setPlainText(QStringLiteral("НИЗ"));
    doc.centreText.setPlainText(QStringLiteral("А\nБ\nВ"));
    doc.controls.checkBox[3] = true; // "Минимальный отступ"
    doc.outlineRadiusMm = 5;
    // Every working value starts out different from what the render produces, so each check below
    // proves that the value came from the outcome rather than the document.
    doc.finalRender = false;
    doc.ringLineCursor = 9;
    doc.layingBottomRun = true;
    doc.contourLength = 1;
    doc.minimalIndent = false;
    const SealDocument before = doc;
    QImage img = canvasOf(300);
    const PreviewOutcome outcome = preview(doc, img, true);
    // The document still compares equal to its copy, so preview changed none of its fields.
    EXPECT_TRUE(doc == before);

    const RenderWorkingValues &w = outcome.working;
    EXPECT_EQ(w.outlineRadiusMm, 19.0);
    EXPECT_TRUE(w.finalRender);
    EXPECT_EQ(w.ringLineCursor, 3);                       // the centre block's last line
    EXPECT_FALSE(w.layingBottomRun);                      // the top text is laid after the bottom one
    EXPECT_NEAR(w.contourLength, 2 * 3.1416 * 14.8, 0.5); // under 1 mm of frame and 3 mm of text
    EXPECT_TRUE(w.minimalIndent);

    // writeTo copies the working values into the document; the checks confirm that each lands in
    // its own field.
    w.writeTo(doc);
    EXPECT_EQ(doc.outlineRadiusMm, w.outlineRadiusMm);
    EXPECT_EQ(doc.contourLength, w.contourLength);
    EXPECT_EQ(doc.ringLineCursor, 3);
    EXPECT_TRUE(doc.finalRender);
    EXPECT_TRUE(doc.minimalIndent);
    EXPECT_FALSE(doc.layingBottomRun);

    // No outline to draw: the values come back as the document has them.
    SealDocument unset = before;
    unset.shapeKind = ShapeKind::Polyline;
    unset.outlineNodeCount = 0;
    const RenderWorkingValues kept = preview(unset, img, true).working;
    // 5, 9 and true are the document's own values from before, handed back unchanged by a render
    // that had no outline to draw.
    EXPECT_EQ(kept.outlineRadiusMm, 5.0);
    EXPECT_EQ(kept.ringLineCursor, 9);
    EXPECT_TRUE(kept.layingBottomRun);
}

TEST(FrameSample, LinesAtTopAndBottom)
{
    SealDocument doc;
    doc.frameColor = 0x0000FF;
    const QImage s = showramka(doc);
    // The sample is 81 by 31 pixels. Colours are stored as 0x00BBGGRR, so frameColor 0x0000FF
    // reads back as pure red.
    ASSERT_EQ(s.size(), QSize(81, 31));
    // sum 1.0: line 1 to row Round(12.4) = 12, line 2 from Round(24.8) = 25.
    EXPECT_EQ(s.pixel(40, 5), qRgb(255, 0, 0));
    EXPECT_EQ(s.pixel(40, 12), qRgb(255, 0, 0));
    // Row 18 lies in the gap between the two lines and stays white.
    EXPECT_EQ(s.pixel(40, 18), qRgb(255, 255, 255));
    EXPECT_EQ(s.pixel(40, 27), qRgb(255, 0, 0));
}

TEST(Preview, ExtremeValuesFromADamagedDesignRenderWithoutHanging)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        std::function<void(SealDocument &)> damage;
    };
    // Each case damages one group of fields the way a bad design file could: zero, negative, huge,
    // NaN or infinite sizes, overflowing counts and percentages, and kinds outside the known ones.
    const Case cases[] = {
        {"field size 0", [](SealDocument &d) { d.sealSizeMm = 0; }},
        {"negative field size", [](SealDocument &d) { d.sealSizeMm = -40; }},
        {"huge radius", [](SealDocument &d) { d.radiusMm = d.semiAxisXMm = d.semiAxisYMm = 1e12; }},
        {"NaN radius", [=](SealDocument &d) { d.radiusMm = d.semiAxisXMm = d.semiAxisYMm = nan; }},
        {"negative radius", [](SealDocument &d) { d.radiusMm = d.semiAxisXMm = d.semiAxisYMm = -19; }},
        {"infinite frame", [=](SealDocument &d) { d.frameLine1Mm = inf; }},
        {"huge picture frame",
         [](SealDocument &d) {
             d.controls.checkBox[1] = true;
             d.pictureFrameThicknessMm = 1e9;
             d.pictureFrameCount = INT32_MAX;
         }},
        {"NaN rectangle",
         [=](SealDocument &d) {
             d.shapeKind = ShapeKind::Rectangle;
             buildRectangle(d.outlineNodes, d.outlineNodeCount, 10, 10);
             d.outlineNodes[2].x1Mm = nan;
             d.semiAxisXMm = nan;
         }},
        {"kilometre rectangle with text",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::Rectangle;
             buildRectangle(d.outlineNodes, d.outlineNodeCount, 1e6, 1e6);
             d.semiAxisXMm = d.semiAxisYMm = 1e6;
             d.topText.setPlainText(QStringLiteral("ТЕКСТ"));
         }},
        {"huge text size",
         [](SealDocument &d) {
             d.ringMmPerPoint = 1e9;
             d.centreMmPerPoint = 1e9;
             d.topText.setPlainText(QStringLiteral("А"));
             d.centreText.setPlainText(QStringLiteral("Б"));
         }},
        {"huge percentages",
         [](SealDocument &d) {
             d.ringLine(1).charWidthPercent = INT32_MAX;
             d.ringLine(1).charHeightPercent = INT32_MAX;
             d.ringLine(1).offsetPercent = INT32_MIN;
             d.centreCharWidthPercent = INT32_MAX;
             d.pictureWidthPercent[0] = INT32_MAX;
             d.topText.setPlainText(QStringLiteral("АБВ"));
             d.centreText.setPlainText(QStringLiteral("Г"));
         }},
        {"star kind 200 and line position 9",
         [](SealDocument &d) {
             d.ringLine(1).starKind = 200;
             d.ringLine(1).linePosition = 9;
             d.topText.setPlainText(QStringLiteral("*"));
         }},
        {"unknown outline kind", [](SealDocument &d) { d.shapeKind = 77; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SealDocument doc;
        c.damage(doc);
        for (int side : {140, 400}) {
            QImage img = canvasOf(side);
            preview(doc, img, true);
            // The only check is that preview returns and the target keeps its size; a case passes
            // as long as nothing hangs or crashes.
            EXPECT_EQ(img.size(), QSize(side, side));
        }
    }
}

TEST(Preview, SmallPreviewOfAFullTopLineKeepsBothFrameLines)
{
    // 18.93 mm at 140 px: both edges of the 0.2 mm line 2 round to the same pixel radius.
    for (int side : {140, 600}) {
        SCOPED_TRACE(side);
        SealDocument doc;
        doc.radiusMm = 18.93;
        doc.topText.setPlainText(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ"));
        QImage img = canvasOf(side);
        ASSERT_EQ(preview(doc, img, true).result, PreviewResult::Drawn);
        // From outside the seal down to the inner edge of the frame (1 mm in), straight up.
        const int c = side / 2;
        // With a 40 mm field at 140 px, (18.93 - 1) × 3.5 = 62.76 floors to 62, so rows 0 to 7 of
        // the centre column are scanned. Both frame lines must show there as two separate runs.
        const int frameInnerPx = int(std::floor((doc.radiusMm - 1.0) * side / doc.sealSizeMm));
        EXPECT_EQ(velunor::test::inkRunsInColumn(img, c, 0, c - frameInnerPx - 1), 2);
    }
}
