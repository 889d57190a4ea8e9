#include "render/starkinds.h"
#include "render/textlayers.h"
#include "text/richtext.h"
#include "textfixture.h"

#include <gtest/gtest.h>

using namespace velunor;
using velunor::test::TextFixture;

TEST(CentreBlock, TwoLinesAreStackedAndCentred)
{
    TextFixture f;
    CharStyle style;
    style.pointSize = 10; // 5 mm cells at 0.5 mm per point
    f.doc.centreText.clear(style);
    f.doc.centreText.append(QStringLiteral("AB\nCD"), style);
    putcenlines(*f.ctx);
    ASSERT_EQ(f.placed.size(), 4u);
    // Block 10.1 mm: line 1 stands 0.05 mm above the centre, line 2 5.05 mm below (25 px/mm).
    EXPECT_EQ(f.placed[0].placement.y, 500 - 1);   // −0.05 × 25 = −1.25
    EXPECT_EQ(f.placed[2].placement.y, 500 + 126); // 5.05 × 25 = 126.25
    // Each line centred: its glyph anchors mirror round the centre column.
    EXPECT_NEAR(f.placed[0].placement.x + f.placed[1].placement.x, 1000, 2);
    EXPECT_EQ(f.placed[0].placement.position, 0);
    EXPECT_EQ(f.ctx->working.ringLineCursor, 2);
}

TEST(CentreBlock, EmptyEditorDrawsOneInvisibleGlyph)
{
    TextFixture f;
    putcenlines(*f.ctx);
    ASSERT_EQ(f.placed.size(), 1u);
    EXPECT_EQ(f.placed[0].glyph.sizeMm, 0.00001);
}

TEST(CentreBlock, StarTakesTheKindOfTheRingLineWithTheSameNumber)
{
    TextFixture f;
    f.doc.ringLine(3).starKind = 2;
    CharStyle style;
    style.charset = 204;
    f.doc.centreText.clear(style);
    f.doc.centreText.append(QStringLiteral("a\nb\n*"), style);
    putcenlines(*f.ctx);
    const GlyphRecord &star = f.placed.back().glyph;
    EXPECT_EQ(star.fontName, QStringLiteral("Wingdings"));
    EXPECT_EQ(star.ch, starKindChar(2));
    EXPECT_EQ(star.charset, 204);
}
