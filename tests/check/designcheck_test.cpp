// The design check on designs made for the purpose: each holds one fault, or none.
#include "checkfixture.h"
#include "document/defaultpictures.h"
#include "render/preview.h"
#include "render/renderlog.h"
#include "templates/sealtemplates.h"

#include <cmath>
#include <functional>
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
    // Just under the norm reads as a fault, not as the norm itself.
    f.valueMm = 0.148;
    f.limitMm = 0.15;
    EXPECT_TRUE(describeFinding(f).contains(QStringLiteral(": 0,148 мм при норме от 0,15 мм")))
        << describeFinding(f).toStdString();
    f.kind = FindingKind::NarrowGap;
    f.valueMm = 0.396;
    f.limitMm = 0.4;
    EXPECT_TRUE(describeFinding(f).contains(QStringLiteral(": 0,396 мм при норме от 0,40 мм")))
        << describeFinding(f).toStdString();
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

namespace {

// A centre picture of ink shapes drawn in picture pixels, and how many millimetres one picture
// pixel covers as the renderer laid the picture out (its logged rectangle): the planted
// geometry, measured without the check.
struct PlantedPicture {
    SealDocument doc = bareCircle();
    double mmPerPixel = 0;
};

PlantedPicture plant(const std::function<void(QImage &)> &draw)
{
    PlantedPicture p;
    QImage picture = makeInkMask(800, 800);
    draw(picture);
    p.doc.pictureEnabled[0] = 1;
    p.doc.pictureBitmaps[0] = picture;
    QImage render(2000, 2000, QImage::Format_RGB32);
    render.fill(Qt::white);
    RenderLog log;
    preview(p.doc, render, false, {}, &log);
    if (!log.pictures.empty())
        p.mmPerPixel = log.pictures.front().rect.width() / 800 / (2000.0 / p.doc.sealSizeMm);
    return p;
}

void block(QImage &picture, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            picture.setPixel(x, y, 1);
}

} // namespace

// Planted faults and what each rule set must say about them, the expected numbers taken from
// the planted geometry.
TEST(DesignCheck, PlantedGapsAreMeasuredAcrossAndWedgesAreNot)
{
    // Two blocks a gap apart: about 0.32 mm of paper is too narrow for rubber (0.4) only.
    const PlantedPicture twoBlocks = plant([](QImage &p) {
        block(p, 200, 300, 396, 500);
        block(p, 404, 300, 600, 500);
    });
    ASSERT_GT(twoBlocks.mmPerPixel, 0);
    const double plantedGap = 8 * twoBlocks.mmPerPixel;
    ASSERT_NEAR(plantedGap, 0.3, 0.1) << "the picture is laid out at another scale than planned";
    // A block with a V cut into it, as sharp as the inside of a narrowed М: a wedge, no gap.
    const PlantedPicture wedge = plant([](QImage &p) {
        block(p, 200, 300, 600, 500);
        for (int y = 300; y < 450; ++y) {
            const int half = (450 - y) * 20 / 150; // about 15 degrees in all
            for (int x = 400 - half; x <= 400 + half; ++x)
                p.setPixel(x, y, 0);
        }
    });

    const CheckRules rubber = rubberRules(), flash = builtInRules().at(1), polymer = builtInRules().at(2);
    struct Case {
        const char *name;
        const PlantedPicture &design;
        CheckRules rules;
        bool gap;
    };
    const Case cases[] = {
        {"blocks, rubber", twoBlocks, rubber, true},    {"blocks, flash", twoBlocks, flash, false},
        {"blocks, polymer", twoBlocks, polymer, false}, {"wedge, rubber", wedge, rubber, false},
        {"wedge, flash", wedge, flash, false},          {"wedge, polymer", wedge, polymer, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CheckResult r = checkDesign(c.design.doc, c.rules);
        ASSERT_EQ(countOf(r, FindingKind::NarrowGap), c.gap ? 1 : 0);
        if (!c.gap)
            continue;
        const Finding *f = firstOf(r, FindingKind::NarrowGap);
        EXPECT_NEAR(f->valueMm, plantedGap, 1 / r.pxPerMm);
        EXPECT_EQ(f->where, QStringLiteral("Рисунок 1"));
    }
}

// Wedges inside letters are no gaps under any rule set, however narrow their apex; the breve
// of Й, a separate part of the letter, is held to the gap rule like any other ink.
TEST(DesignCheck, LetterWedgesAreNoGapsButTheBreveIs)
{
    SealDocument doc = bareCircle();
    doc.centreText.clear(textStyle(28));
    doc.centreText.append(QStringLiteral("МИ"), textStyle(28));
    for (const CheckRules &rules : builtInRules())
        EXPECT_EQ(countOf(checkDesign(doc, rules), FindingKind::NarrowGap), 0) << rules.title.toStdString();

    // The ring text of the round design: its Й has the breve 0.27 mm from the И.
    const SealDocument round = *buildTemplate(QStringLiteral("round"));
    const CheckResult r = checkDesign(round, rubberRules());
    const Finding *breve = firstOf(r, FindingKind::NarrowGap);
    ASSERT_NE(breve, nullptr);
    EXPECT_EQ(breve->where, QStringLiteral("Строка 1, верхний текст: «Й»"));
    EXPECT_NEAR(breve->valueMm, 0.27, 0.03);
}

// A thin frame line is named as the frame line, measured to a check pixel and told as one
// finding all round the seal.
TEST(DesignCheck, ThinFrameLineIsNamedAndFollowedAllRound)
{
    const CheckResult r = checkDesign(bareCircle(0.05), rubberRules());
    ASSERT_EQ(countOf(r, FindingKind::ThinStroke), 1);
    const Finding *f = firstOf(r, FindingKind::ThinStroke);
    EXPECT_EQ(f->where, QStringLiteral("Рамка, линия 1"));
    EXPECT_NEAR(f->valueMm, 0.05, 1 / r.pxPerMm);
    EXPECT_TRUE(f->allRound());
    EXPECT_GT(f->partsMm.size(), 40) << "marks follow the line";
    EXPECT_TRUE(describeFinding(*f).contains(QStringLiteral("по всему кругу")));
}

namespace {

// The paper between the right stem of Н and the left stem of П in the centre text "НП" as the
// renderer draws it at the check's resolution, counted on a row through the upper half of the
// stems (above the crossbar of Н): the planted gap, measured without the check. −1 when the
// letters run into each other there.
double stemGapMm(const SealDocument &doc)
{
    const double pxPerMm = CheckPixelsPerMm;
    QImage picture(int(doc.sealSizeMm * pxPerMm), int(doc.sealSizeMm * pxPerMm), QImage::Format_RGB32);
    picture.fill(Qt::white);
    preview(doc, picture, false);
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const int row = top + (bottom - top) / 4;
    std::vector<std::pair<int, int>> runs; // ink from, to
    for (int x = 0; x < picture.width(); ++x) {
        if ((picture.pixel(x, row) & 0xFFFFFF) == 0xFFFFFF)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    if (runs.size() < 4)
        return -1;
    return (runs[2].first - runs[1].second - 1) / pxPerMm;
}

} // namespace

// Neighbouring letters of one text are held to the gap rule like any two inks, and letters
// that run into each other are reported as fused.
TEST(DesignCheck, LettersOfOneTextTooCloseOrFusedAreReported)
{
    SealDocument doc = bareCircle();
    doc.centreText.clear(textStyle(20));
    doc.centreText.append(QStringLiteral("НП"), textStyle(20));
    // The spacing that leaves about 0.3 mm between the stems.
    doc.centreCharSpacingMm = 0;
    const double unspaced = stemGapMm(doc);
    ASSERT_GT(unspaced, 0);
    doc.centreCharSpacingMm = 0.3 - unspaced;
    const double planted = stemGapMm(doc);
    ASSERT_NEAR(planted, 0.3, 0.03);

    const CheckResult rubber = checkDesign(doc, rubberRules());
    const Finding *gap = firstOf(rubber, FindingKind::NarrowGap);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->where, QStringLiteral("Центр, строка 1: «Н» и «П»"));
    EXPECT_NEAR(gap->valueMm, planted, 1 / rubber.pxPerMm);
    EXPECT_EQ(countOf(checkDesign(doc, builtInRules().at(2)), FindingKind::NarrowGap), 0) << "polymer";

    doc.centreCharSpacingMm -= 0.6;
    ASSERT_LT(stemGapMm(doc), 0) << "the stems should overlap";
    const CheckResult fused = checkDesign(doc, builtInRules().at(2));
    const Finding *together = firstOf(fused, FindingKind::NarrowGap);
    ASSERT_NE(together, nullptr);
    EXPECT_EQ(together->where, QStringLiteral("Центр, строка 1: «Н» и «П»"));
    EXPECT_EQ(together->valueMm, 0);
    EXPECT_TRUE(describeFinding(*together).contains(QStringLiteral("слиты")));
}
