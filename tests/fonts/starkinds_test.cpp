#include "render/cellfont.h"
#include "render/starkinds.h"
#include "text/sealfonts.h"

#include <QRawFont>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct StarCase {
    int kind;
    const char *family; // the family that must draw it
    char32_t drawn;     // the character drawn
};

// Where the free faces lack a decoration, its Unicode equivalent (the Unicode 7.0
// correspondence of the face) comes from Symbola.
const StarCase StarCases[] = {
    {1, "Symbol", 0x2A},           {2, "Symbola", 0x2605},         {3, "Liberation Sans", 0x2A},
    {4, "Liberation Serif", 0x2A}, {5, "Liberation Sans", 0x2022}, {6, "Symbola", 0x2B24},
    {7, "Symbola", 0x1F571},       {8, "Symbola", 0x2721},         {9, "Symbola", 0x1F7C1},
    {10, "Symbola", 0x1F7C5},      {11, "Symbola", 0x1F7CB},       {12, "Symbola", 0x1F7CF},
    {13, "Symbola", 0x1F7D3},      {14, "Symbola", 0x2BCE},        {15, "Symbola", 0x272A},
    {16, "Symbola", 0x2730},       {17, "Symbola", 0x23FA},
};

} // namespace

TEST(StarKinds, TableKeepsItsFacesAndCodes)
{
    EXPECT_STREQ(starKindFonts[1], "Symbol");
    EXPECT_STREQ(starKindFonts[7], "wingdings");
    EXPECT_STREQ(starKindFonts[17], "Webdings");
    EXPECT_EQ(starKindChars[2], 0xAB);
    EXPECT_EQ(starKindChars[6], 0x6E);
    EXPECT_EQ(starKindChars[17], 0x3D);
    EXPECT_EQ(starKindChar(5), QChar(0x2022));   // Arial 0x95 in code page 1251
    EXPECT_EQ(starKindChar(2), QChar(0xF0AB));   // Wingdings code
    EXPECT_EQ(starKindChar(0), starKindChar(1)); // out of range: kind 1
    EXPECT_EQ(starKindChar(18), starKindChar(1));
}

TEST(StarKinds, ApplyKeepsSizeStyleAndColour)
{
    GlyphRecord g;
    g.setFontName(QStringLiteral("Times New Roman"));
    g.ch = QLatin1Char('*');
    g.charset = 204;
    g.bold = true;
    g.sizeMm = 3.2;
    g.color = 0x0000FF;
    applyStarKind(g, 6);
    EXPECT_EQ(g.fontName, QStringLiteral("Webdings"));
    EXPECT_EQ(g.ch, QChar(0xF06E));
    EXPECT_EQ(g.charset, 1);
    EXPECT_TRUE(g.bold);
    EXPECT_EQ(g.sizeMm, 3.2);
    EXPECT_EQ(g.color, 0x0000FFu);
}

TEST(StarKinds, EveryKindDrawsARealSymbolFromTheIntendedFace)
{
    ensureSealFonts();
    for (const StarCase &c : StarCases) {
        SCOPED_TRACE(c.kind);
        const ResolvedGlyph r = resolveGlyph(starKindFont(c.kind), 1, starKindChar(c.kind));
        EXPECT_EQ(r.family, QString::fromLatin1(c.family));
        EXPECT_EQ(r.text, QString::fromUcs4(&c.drawn, 1));

        // The face itself, without Qt's fallback to other faces, has a real glyph (not the
        // empty box of glyph 0) for what is drawn.
        QFont font = makeFont(FontFace{r.family}, 48);
        font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.familyName(), r.family);
        EXPECT_TRUE(raw.supportsCharacter(uint(c.drawn)));
        const QList<quint32> glyphs = raw.glyphIndexesForString(r.text);
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_NE(glyphs.front(), 0u);
    }
}

TEST(StarKinds, FontNameIsCutToFortyCharacters)
{
    GlyphRecord g;
    g.setFontName(QString(45, QLatin1Char('x')));
    EXPECT_EQ(g.fontName.size(), GlyphRecord::MaxFontNameLength);
}
