#include "geometry/contour.h"
#include "render/glyphassembly.h"
#include "render/ringlayout.h"
#include "render/starkinds.h"
#include "render/textlayers.h"
#include "textfixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace velunor;
using velunor::test::TextFixture;

namespace {

std::vector<GlyphRecord> glyphsOf(const QString &text, double sizeMm = 3.0)
{
    std::vector<GlyphRecord> out;
    for (QChar c : text) {
        GlyphRecord g;
        g.setFontName(QStringLiteral("Arial"));
        g.ch = c;
        g.sizeMm = sizeMm;
        out.push_back(g);
    }
    return out;
}

int64_t L(const TextFixture &f)
{
    return int64_t(f.ctx->textSamples.size()) - 1;
}

} // namespace

TEST(RoundLayout, TopTextAloneSpreadsEvenlyFromTheBottom)
{
    TextFixture f;
    f.ctx->working.ringLineCursor = 1;
    f.ctx->topGlyphs = glyphsOf(QStringLiteral("IIIIIIII"));
    layRingLine(*f.ctx, {0, false, 100, 100});
    ASSERT_EQ(f.placed.size(), 8u);
    // Equal advances on a closed loop: the first glyph on sample 0 (the bottom), then every L/8.
    EXPECT_EQ(f.placed[0].sample, 0);
    EXPECT_GT(f.placed[0].placement.y, 500);
    EXPECT_NEAR(f.placed[0].placement.x, 500, 1);
    for (size_t i = 1; i < 8; ++i)
        EXPECT_NEAR(double(f.placed[i].sample), double(L(f)) * double(i) / 8, 1.0) << i;
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 3.0); // one text height
}

TEST(RoundLayout, BottomTextIsCentredOnTheBottomAndTopFillsTheRest)
{
    TextFixture f;
    f.ctx->working.ringLineCursor = 1;
    f.ctx->topGlyphs = glyphsOf(QStringLiteral("IIIIII"));
    f.ctx->bottomGlyphs = glyphsOf(QStringLiteral("II"));
    layRingLine(*f.ctx, {0, false, 100, 100});
    ASSERT_EQ(f.placed.size(), 8u);
    const int64_t l = L(f);
    // Bottom glyphs (laid first) straddle sample 0, one each side; they are flipped.
    EXPECT_TRUE(f.placed[0].placement.flip);
    const int64_t b0 = f.placed[0].sample, b1 = f.placed[1].sample;
    EXPECT_TRUE((b0 > l / 2 && b1 < l / 2) || (b0 < l / 2 && b1 > l / 2));
    // Top glyphs take the other three quarters, centred on the top.
    int64_t sum = 0;
    for (size_t i = 2; i < 8; ++i) {
        EXPECT_FALSE(f.placed[i].placement.flip);
        sum += f.placed[i].sample;
    }
    EXPECT_NEAR(double(sum) / 6, double(l) / 2, double(l) / 50);
}

TEST(RoundLayout, OffsetPercentTurnsTheRing)
{
    TextFixture a, b;
    for (TextFixture *f : {&a, &b}) {
        f->ctx->working.ringLineCursor = 1;
        f->ctx->topGlyphs = glyphsOf(QStringLiteral("IIII"));
    }
    b.doc.ringLine(1).offsetPercent = 25;
    layRingLine(*a.ctx, {0, false, 100, 100});
    layRingLine(*b.ctx, {0, false, 100, 100});
    const int64_t l = L(a);
    for (size_t i = 0; i < 4; ++i) {
        const int64_t expected = a.placed[i].sample + l * 25 / 100;
        EXPECT_EQ(b.placed[i].sample, expected == l ? l : ((expected % l) + l) % l);
    }
}

TEST(RoundLayout, PositionDecidesWhereTheContourIsTaken)
{
    struct Case {
        uint8_t position;
        double contourAt;
    };
    for (const Case c : {Case{0, 3.0}, Case{1, 0.0}, Case{2, 1.5}}) {
        SCOPED_TRACE(int(c.position));
        TextFixture f;
        f.ctx->working.ringLineCursor = 1;
        f.ctx->topGlyphs = glyphsOf(QStringLiteral("I"));
        layRingLine(*f.ctx, {c.position, false, 100, 100});
        ASSERT_EQ(f.placed.size(), 1u);
        // The first sample is at the bottom: y = radius − RingOffset at the time of sampling.
        EXPECT_NEAR(f.ctx->textSamples[0].y, 19.0 - c.contourAt, 1e-9);
        EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 3.0);
    }
}

TEST(RoundLayout, MinimalIndentUsesTheSmallestGlyph)
{
    TextFixture f;
    f.ctx->working.ringLineCursor = 1;
    f.doc.controls.checkBox[3] = true; // "Минимальный отступ"
    f.ctx->topGlyphs = glyphsOf(QStringLiteral("A"), 4.0);
    auto small = glyphsOf(QStringLiteral("b"), 2.0);
    f.ctx->topGlyphs.push_back(small[0]);
    layRingLine(*f.ctx, {0, false, 100, 50});
    EXPECT_DOUBLE_EQ(f.ctx->ringOffsetMm, 1.0); // 50 % of the 2 mm glyph
}

TEST(RoundLayout, RingBeyondTheLimitIsNotLaid)
{
    TextFixture f;
    f.ctx->working.ringLineCursor = 1;
    f.ctx->ringOffsetLimitMm = 2.0;
    f.ctx->topGlyphs = glyphsOf(QStringLiteral("I"));
    layRingLine(*f.ctx, {0, false, 100, 100});
    EXPECT_TRUE(f.placed.empty());
}

TEST(PolygonalLayout, TopStartsOnTheFirstSideBottomEndsOnTheLast)
{
    TextFixture f;
    f.doc.shapeKind = ShapeKind::Rectangle;
    f.doc.semiAxisXMm = 15;
    f.doc.semiAxisYMm = 10;
    buildRectangle(f.doc.outlineNodes, f.doc.outlineNodeCount, 15, 10);
    f.ctx->working.ringLineCursor = 1;
    f.ctx->topGlyphs = glyphsOf(QStringLiteral("II"));
    f.ctx->bottomGlyphs = glyphsOf(QStringLiteral("II"));
    layRingLine(*f.ctx, {1, false, 100, 100});
    ASSERT_EQ(f.placed.size(), 4u);
    const int64_t l = L(f);
    // Bottom (first two placed) in the second half of the samples, top in the first.
    EXPECT_GT(f.placed[0].sample, l / 2);
    EXPECT_GT(f.placed[1].sample, l / 2);
    EXPECT_LT(f.placed[2].sample, l / 2);
    EXPECT_LT(f.placed[3].sample, l / 2);
    // Samples every 0.01 mm along the 30 + 20 + 30 + 20 mm contour.
    EXPECT_NEAR(double(l), 100 / 0.01, 8);
}

TEST(SplitBySides, TwoWordsAloneGetASideEach)
{
    TextFixture f;
    f.doc.shapeKind = ShapeKind::Rectangle;
    f.doc.semiAxisXMm = 15;
    f.doc.semiAxisYMm = 10;
    f.doc.splitBySides = true;
    buildRectangle(f.doc.outlineNodes, f.doc.outlineNodeCount, 15, 10);
    f.ctx->working.ringLineCursor = 1;
    f.ctx->topGlyphs = glyphsOf(QStringLiteral("AB CD"));
    layRingLine(*f.ctx, {1, false, 100, 100});
    ASSERT_EQ(f.placed.size(), 4u); // the separating space is dropped
    // "AB" on the top side (y = −10 mm), "CD" on the right side (x = +15 mm).
    EXPECT_EQ(f.placed[0].glyph.ch, QLatin1Char('A'));
    EXPECT_NEAR(f.placed[0].placement.y, 500 - 250, 2);
    EXPECT_NEAR(f.placed[1].placement.y, 500 - 250, 2);
    EXPECT_NEAR(f.placed[2].placement.x, 500 + 375, 2);
    EXPECT_NEAR(f.placed[3].placement.x, 500 + 375, 2);
}

TEST(SplitBySides, SingleSideFallsBackToTheUnsplitLayout)
{
    TextFixture f;
    f.doc.shapeKind = ShapeKind::Polyline;
    f.doc.outlineNodeCount = 1;
    f.doc.outlineNodes[1] = {-10, 0, 10, 0};
    f.doc.splitBySides = true;
    f.ctx->working.ringLineCursor = 1;
    f.ctx->topGlyphs = glyphsOf(QStringLiteral("AB"));
    f.ctx->bottomGlyphs = glyphsOf(QStringLiteral("CD"));
    layRingLine(*f.ctx, {0, false, 100, 100});
    EXPECT_EQ(f.placed.size(), 4u);
}

TEST(RingLines, EditorLinesFeedRingLinesWithStarsAndDefaults)
{
    TextFixture f;
    f.doc.topText.setPlainText(QStringLiteral("AB\n\nC*"));
    f.doc.bottomText.setPlainText(QStringLiteral("D"));
    f.doc.ringLine(3).starKind = 6;
    putalllines(*f.ctx);
    EXPECT_EQ(f.ctx->working.ringLineCursor, 3);
    // Line 1: A B top, D bottom; line 2: the default glyph; line 3: C and the Webdings star.
    std::vector<QChar> chars;
    for (const auto &p : f.placed)
        chars.push_back(p.glyph.ch);
    ASSERT_EQ(chars.size(), 6u);
    const GlyphRecord &star = f.placed[5].glyph;
    EXPECT_EQ(star.fontName, QStringLiteral("Webdings"));
    EXPECT_EQ(star.ch, starKindChar(6));
    EXPECT_EQ(star.charset, 1);
    EXPECT_EQ(f.placed[3].glyph.sizeMm, defaultGlyph().sizeMm);
}

TEST(RingLines, EmptyEditorsStillLayOneDefaultRing)
{
    TextFixture f;
    f.ctx->ringOffsetMm = 1.0;
    putalllines(*f.ctx);
    ASSERT_EQ(f.placed.size(), 1u);
    EXPECT_EQ(f.ctx->working.ringLineCursor, 1);
    // Indents 0.2 + 0.1 and next to no text height.
    EXPECT_NEAR(f.ctx->ringOffsetMm, 1.3, 1e-4);
}

TEST(RingLines, UnderlineAdvancesByItsThickness)
{
    TextFixture f;
    f.doc.ringLine(1).underlineThicknessMm = 0.5;
    putalllines(*f.ctx);
    EXPECT_NEAR(f.ctx->ringOffsetMm, 0.2 + 0.1 + 0.5, 1e-4);
}

TEST(RingLines, LongFontNamesAreCut)
{
    RichChar c;
    c.ch = QLatin1Char('x');
    c.fontName = QString(60, QLatin1Char('F'));
    c.pointSize = 15.5;
    const GlyphRecord g = glyphFromChar(c, 0.2);
    EXPECT_EQ(g.fontName.size(), 40);
    EXPECT_DOUBLE_EQ(g.sizeMm, 3.0); // whole points
}
