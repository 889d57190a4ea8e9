// The design check on designs made for the purpose: each holds one fault, or none.
#include "checkfixture.h"
#include "document/defaultpictures.h"
#include "templates/sealtemplates.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

using namespace velunor;
using namespace velunor::test;

// A single frame line: 0.05 mm is too thin for any rule set, 0.2 mm is fine for all.
struct LineCase {
    double widthMm;
    bool reported;
};
class FrameLineWidth : public ::testing::TestWithParam<LineCase> {};

TEST_P(FrameLineWidth, ThinLineIsReportedWithItsWidth)
{
    const LineCase c = GetParam();
    const CheckResult r = checkDesign(bareCircle(c.widthMm), rubberRules());
    ASSERT_TRUE(r.drawn);
    EXPECT_EQ(countOf(r, FindingKind::ThinStroke) > 0, c.reported);
    if (const Finding *f = firstOf(r, FindingKind::ThinStroke)) {
        EXPECT_NEAR(f->valueMm, c.widthMm, 0.03);
        EXPECT_DOUBLE_EQ(f->limitMm, 0.1);
        // The thin line runs round the outline, 18 mm from the centre.
        EXPECT_NEAR(std::max(std::abs(f->boxMm.left()), std::abs(f->boxMm.right())), 18, 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, FrameLineWidth,
                         ::testing::Values(LineCase{0.05, true}, LineCase{0.2, false}, LineCase{0.5, false}));

// Points are not strokes: the emblem's star narrows to five sharp tips, none of which a rule
// set reports, while a stroke as thin and joined to the same ink is.
TEST(DesignCheck, SharpTipsAreNoThinStrokes)
{
    SealDocument star = bareCircle();
    star.pictureEnabled[0] = 1;
    for (const CheckRules &rules : builtInRules())
        EXPECT_EQ(countOf(checkDesign(star, rules), FindingKind::ThinStroke), 0) << rules.title.toStdString();

    // A block with a wedge of a star's 36° to the left and a line one picture pixel thin to the
    // right, both as long as the wedge.
    QImage picture = makeInkMask(800, 800);
    for (int y = 340; y < 460; ++y)
        for (int x = 300; x < 500; ++x)
            picture.setPixel(x, y, 1);
    const double halfAngle = 18 * std::numbers::pi / 180;
    for (int x = 100; x < 300; ++x) {
        const double half = (x - 100) * std::tan(halfAngle);
        for (int y = int(std::ceil(400 - half)); y <= int(std::floor(400 + half)); ++y)
            picture.setPixel(x, y, 1);
    }
    for (int x = 500; x < 700; ++x)
        picture.setPixel(x, 400, 1);
    SealDocument drawn = bareCircle();
    drawn.pictureEnabled[0] = 1;
    drawn.pictureBitmaps[0] = picture;
    const CheckResult r = checkDesign(drawn, rubberRules());
    ASSERT_EQ(countOf(r, FindingKind::ThinStroke), 1);
    const Finding *line = firstOf(r, FindingKind::ThinStroke);
    EXPECT_GT(line->centreMm().x(), 0) << "the thin line, not the tip";
    EXPECT_NEAR(line->centreMm().y(), 0, 0.5);
    EXPECT_GT(line->boxMm.width(), 3);
}

// A new seal: its star is no fault; the one finding under rubber is real, the 0.3 mm of paper an
// empty first ring line leaves between the frame and the inner line (0.2 + 0.1 mm of indents),
// which the ring's text widens as soon as there is some.
TEST(DesignCheck, NewSealHasOnlyTheGapOfItsEmptyRing)
{
    SealDocument doc;
    const CheckResult rubber = checkDesign(doc, rubberRules());
    ASSERT_EQ(rubber.faultCount(), 1);
    const Finding &gap = rubber.findings.front();
    EXPECT_EQ(gap.kind, FindingKind::NarrowGap);
    EXPECT_NEAR(gap.valueMm, 0.3, 0.03);
    EXPECT_NEAR(std::hypot(gap.centreMm().x(), gap.centreMm().y()), 17.85, 0.15);
    EXPECT_EQ(checkDesign(doc, builtInRules().at(1)).faultCount(), 0) << "flash";

    doc.topText.clear(textStyle(15));
    doc.topText.append(QStringLiteral("ООО ТЕСТ"), textStyle(15));
    EXPECT_EQ(checkDesign(doc, rubberRules()).faultCount(), 0);
}

TEST(DesignCheck, NarrowGapBetweenTwoLinesIsReported)
{
    SealDocument doc = bareCircle(0.5);
    doc.frameGapMm = 0.2;
    doc.frameLine2Mm = 0.5;
    const CheckResult narrow = checkDesign(doc, rubberRules());
    const Finding *f = firstOf(narrow, FindingKind::NarrowGap);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->valueMm, 0.2, 0.04);
    EXPECT_DOUBLE_EQ(f->limitMm, 0.4);
    // The gap runs all round: its place is a point in the gap (its box's centre is the seal's).
    EXPECT_NEAR(std::hypot(f->centreMm().x(), f->centreMm().y()), 17.4, 0.15);

    doc.frameGapMm = 0.6;
    EXPECT_EQ(countOf(checkDesign(doc, rubberRules()), FindingKind::NarrowGap), 0);
}

TEST(DesignCheck, OneMillimetreLetterIsSmallUnderRubberButNotPolymer)
{
    SealDocument doc = bareCircle();
    // A cell of 1.6 mm gives a cap height a little over 1 mm (below rubber's 1.5, above
    // polymer's 1.0); 1 mm em size and more, so it is no microtext.
    doc.ringMmPerPoint = 0.2;
    doc.topText.clear(textStyle(8));
    doc.topText.append(QStringLiteral("ТЕСТ"), textStyle(8));
    const CheckResult rubber = checkDesign(doc, rubberRules());
    const Finding *f = firstOf(rubber, FindingKind::SmallLetter);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->valueMm, 1.0, 0.05);
    EXPECT_EQ(f->where, QStringLiteral("Строка 1, верхний текст"));
    EXPECT_EQ(countOf(rubber, FindingKind::Microtext), 0);

    const CheckRules polymer = builtInRules().at(2);
    EXPECT_EQ(countOf(checkDesign(doc, polymer), FindingKind::SmallLetter), 0);
}

// Two ring lines whose texts run into each other: the second ring is pulled back over the first
// by a negative indent. Both texts keep their length centred at the top of the seal, so the
// overlap is reported there.
TEST(DesignCheck, OverlappingRingsAreReportedWhereTheyMeet)
{
    SealDocument doc = bareCircle();
    doc.autoDistribution = false;
    doc.topText.clear(textStyle(15));
    doc.topText.append(QStringLiteral("ОКНО\nОКНО"), textStyle(15));
    doc.ringLine(2).topIndentMm = -2.0;
    const CheckResult r = checkDesign(doc, rubberRules());
    const Finding *f = firstOf(r, FindingKind::TextOverlap);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->where, QStringLiteral("Строка 1, верхний текст и Строка 2, верхний текст"));
    EXPECT_NEAR(f->angleDegrees(), 90, 15);
    EXPECT_DOUBLE_EQ(f->valueMm, 0);
    EXPECT_TRUE(f->boxMm.contains(f->centreMm()));

    // Turned a quarter of the contour on (the contour runs from the bottom up the left side, so
    // the top is at its half), the meeting place moves to the right side.
    doc.ringLine(1).offsetPercent = 25;
    doc.ringLine(2).offsetPercent = 25;
    const CheckResult turnedResult = checkDesign(doc, rubberRules());
    const Finding *turned = firstOf(turnedResult, FindingKind::TextOverlap);
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->angleDegrees(), 0, 25);
}

TEST(DesignCheck, TextTouchingTheFrameIsReported)
{
    SealDocument doc = bareCircle(0.5);
    doc.topText.clear(textStyle(15));
    doc.topText.append(QStringLiteral("ОКНО"), textStyle(15));
    // The cell's top is above the capitals; a negative indent pushes them into the line.
    doc.ringLine(1).topIndentMm = -0.5;
    const CheckResult r = checkDesign(doc, rubberRules());
    const Finding *f = firstOf(r, FindingKind::TextAtLine);
    ASSERT_NE(f, nullptr);
    EXPECT_LT(f->valueMm, 0.1);

    doc.ringLine(1).topIndentMm = 0.6;
    EXPECT_EQ(countOf(checkDesign(doc, rubberRules()), FindingKind::TextAtLine), 0);
}

TEST(DesignCheck, TextBeyondTheOutlineAndStrayInkAreReported)
{
    SealDocument doc = bareCircle();
    doc.topText.clear(textStyle(15));
    doc.topText.append(QStringLiteral("ОКНО"), textStyle(15));
    doc.ringLine(1).topIndentMm = -1.5;
    const CheckResult r = checkDesign(doc, rubberRules());
    const Finding *beyond = firstOf(r, FindingKind::TextBeyondOutline);
    ASSERT_NE(beyond, nullptr);
    // The capitals start below the top of their cell.
    EXPECT_GT(beyond->valueMm, 0.5);
    EXPECT_LT(beyond->valueMm, 1.5);
    EXPECT_GT(countOf(r, FindingKind::InkOutsideField), 0);
}

TEST(DesignCheck, MicrotextIsANoteHeldToItsOwnMinimums)
{
    SealDocument doc = bareCircle();
    // 4 pt at 0.2 mm per point: 0.8 mm cells, em size below 1 mm, capitals about 0.55 mm.
    doc.topText.clear(textStyle(4));
    doc.topText.append(QStringLiteral("ЗАЩИТА ЗАЩИТА ЗАЩИТА ЗАЩИТА"), textStyle(4));
    const CheckResult r = checkDesign(doc, rubberRules());
    const Finding *note = firstOf(r, FindingKind::Microtext);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isNote());
    EXPECT_EQ(countOf(r, FindingKind::SmallLetter), 0);
    EXPECT_EQ(countOf(r, FindingKind::NarrowGap), 0);

    // At 2 pt the letters fall below the microtext minimum of 0.5 mm.
    doc.topText.clear(textStyle(2));
    doc.topText.append(QStringLiteral("ЗАЩИТА ЗАЩИТА ЗАЩИТА ЗАЩИТА"), textStyle(2));
    const CheckResult smallResult = checkDesign(doc, rubberRules());
    const Finding *small = firstOf(smallResult, FindingKind::SmallLetter);
    ASSERT_NE(small, nullptr);
    EXPECT_DOUBLE_EQ(small->limitMm, MicrotextLetterMm);
}

TEST(DesignCheck, NoOutlineIsNotDrawn)
{
    SealDocument doc;
    doc.shapeKind = ShapeKind::Polyline;
    doc.outlineNodeCount = 0;
    const CheckResult r = checkDesign(doc, rubberRules());
    EXPECT_FALSE(r.drawn);
    EXPECT_TRUE(r.findings.empty());
}

TEST(DesignCheck, FindingTextNamesKindPlaceAndNumbers)
{
    Finding f;
    f.kind = FindingKind::ThinStroke;
    f.boxMm = QRectF(1, 2, 2, 2);
    f.placeMm = QPointF(2, 3);
    f.valueMm = 0.05;
    f.limitMm = 0.1;
    f.where = QStringLiteral("строка 1, верхний текст");
    EXPECT_EQ(describeFinding(f),
              QStringLiteral("Тонкий штрих (строка 1, верхний текст): 0,05 мм при норме от 0,10 мм; "
                             "место x = 2,0, y = 3,0 мм"));
}

namespace {

SealDocument overlappingRings(double offsetPercent)
{
    SealDocument doc = bareCircle();
    doc.autoDistribution = false;
    doc.topText.clear(textStyle(15));
    doc.topText.append(QStringLiteral("ОКНО\nОКНО"), textStyle(15));
    doc.ringLine(2).topIndentMm = -2.0;
    doc.ringLine(1).offsetPercent = doc.ringLine(2).offsetPercent = offsetPercent;
    return doc;
}

std::string listed(const CheckResult &r)
{
    std::string out;
    for (const Finding &f : r.findings) {
        const QPointF c = f.centreMm();
        out += QStringLiteral("%1 %2 (%3, %4) [%5 %6 %7 %8] %9 parts %10\n")
                   .arg(findingKey(f.kind), f.where)
                   .arg(c.x(), 0, 'f', 3)
                   .arg(c.y(), 0, 'f', 3)
                   .arg(f.boxMm.x(), 0, 'f', 3)
                   .arg(f.boxMm.y(), 0, 'f', 3)
                   .arg(f.boxMm.width(), 0, 'f', 3)
                   .arg(f.boxMm.height(), 0, 'f', 3)
                   .arg(f.valueMm, 0, 'f', 4)
                   .arg(f.partsMm.size())
                   .toStdString();
    }
    return out;
}

} // namespace

// The check tells the same findings in the same order however often it runs and on however
// many threads at once (a batch or the window's background check runs several).
TEST(DesignCheck, FindingsAreTheSameOnEveryRunAndThread)
{
    const std::vector<SealDocument> designs{overlappingRings(0), overlappingRings(25), SealDocument()};
    std::vector<std::string> first;
    for (const SealDocument &d : designs) {
        const CheckResult r = checkDesign(d, rubberRules());
        EXPECT_TRUE(std::is_sorted(r.findings.begin(), r.findings.end(), findingBefore));
        first.push_back(listed(r));
    }
    for (size_t i = designs.size(); i-- > 0;)
        EXPECT_EQ(listed(checkDesign(designs[i], rubberRules())), first[i]) << "design " << i;

    std::vector<std::string> threaded(designs.size() * 2);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < threaded.size(); ++t)
        threads.emplace_back([&, t] { threaded[t] = listed(checkDesign(designs[t % designs.size()], rubberRules())); });
    for (std::thread &t : threads)
        t.join();
    for (size_t t = 0; t < threaded.size(); ++t)
        EXPECT_EQ(threaded[t], first[t % designs.size()]) << "design " << t % designs.size() << " on a thread";
}
