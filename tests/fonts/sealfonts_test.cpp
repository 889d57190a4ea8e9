#include "text/codepage1251.h"
#include "text/sealfonts.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(SealFonts, AllFacesAvailableAndRegistrationIsIdempotent)
{
    EXPECT_EQ(ensureSealFonts(), QStringList());
    EXPECT_EQ(ensureSealFonts(), QStringList());
}

TEST(SealFonts, FaceLookUpIgnoresCase)
{
    ensureSealFonts();
    const struct {
        const char *face;
        const char *family;
    } cases[] = {
        {"wingdings", "Wingdings"},
        {"WINGDINGS", "Wingdings"},
        {"Webdings", "Webdings"},
        {"webDings", "Webdings"},
        {"symbol", "Symbol"},
        {"arial", "Liberation Sans"},
        {"ARIAL", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"liberation sans", "Liberation Sans"},
        {"No Such Face 123", "No Such Face 123"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resolveFamily(QString::fromLatin1(c.face)), QString::fromLatin1(c.family)) << c.face;

    EXPECT_EQ(resolveGlyph(QStringLiteral("wingdings"), 1, QChar(0xF0AB)),
              resolveGlyph(QStringLiteral("WingDings"), 1, QChar(0xF0AB)));
}

TEST(SealFonts, SymbolCodeOfCharacter)
{
    const struct {
        char16_t ch;
        int code;  // -1: none
    } cases[] = {
        {0xF0AB, 0xAB}, {0xF020, 0x20}, {u'a', 0x61}, {u'*', 0x2A},
        {0x0416, 0xC6},  // Cyrillic Zhe typed in code page 1251
        {0x2022, 0x95},  // bullet, code page 1251
        {0x00AB, 0xAB},  // « is 0xAB in code page 1251 too
        {0x00E9, 0xE9},  // Latin-1 only
        {0x2605, -1},    // already a symbol of its own
    };
    for (const auto &c : cases) {
        const std::optional<uint8_t> code = symbolCodeOf(QChar(c.ch));
        if (c.code < 0)
            EXPECT_FALSE(code.has_value()) << std::hex << int(c.ch);
        else
            EXPECT_EQ(code, std::optional<uint8_t>(uint8_t(c.code))) << std::hex << int(c.ch);
    }
}

TEST(SealFonts, CodePage1251RoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)  // unassigned
            continue;
        const QChar ch = decodeCp1251(uint8_t(b));
        EXPECT_EQ(encodeCp1251(ch), std::optional<uint8_t>(uint8_t(b))) << b;
    }
    EXPECT_EQ(decodeCp1251(0xC0), QChar(0x0410));
    EXPECT_EQ(decodeCp1251(0x95), QChar(0x2022));
    EXPECT_FALSE(encodeCp1251(QChar(0x2605)).has_value());
}

TEST(SealFonts, SymbolFaceGlyphTheFaceHasIsDrawnFromTheFace)
{
    ensureSealFonts();
    const struct {
        const char *face;
        char16_t ch;
        char16_t drawn;
    } cases[] = {
        {"Wingdings", 0xF06E, 0x6E},  // black square, present in the free Wingdings
        {"wingdings", 0x6E, 0x6E},
        {"Symbol", u'a', u'a'},       // alpha
        {"Symbol", 0xF02A, 0x2A},     // asterisk operator
        {"Webdings", 0xF030, 0x30},
    };
    for (const auto &c : cases) {
        const ResolvedGlyph r = resolveGlyph(QString::fromLatin1(c.face), 2, QChar(c.ch));
        EXPECT_EQ(r.family, canonicalFaceName(QString::fromLatin1(c.face))) << c.face;
        EXPECT_EQ(r.text, QString(QChar(c.drawn))) << c.face << " " << int(c.ch);
        EXPECT_FALSE(r.standIn);
    }
}

TEST(SealFonts, MissingSymbolGlyphIsDrawnAsItsUnicodeEquivalent)
{
    ensureSealFonts();
    const ResolvedGlyph star = resolveGlyph(QStringLiteral("Wingdings"), 1, QChar(0xF0AB));
    EXPECT_TRUE(star.standIn);
    EXPECT_EQ(star.text, QString(QChar(0x2605)));
    EXPECT_TRUE(familyHasGlyph(star.family, 0x2605));

    // An ordinary Unicode symbol in a symbol face is drawn as it is.
    const ResolvedGlyph plain = resolveGlyph(QStringLiteral("Wingdings"), 1, QChar(0x2605));
    EXPECT_EQ(plain.text, QString(QChar(0x2605)));
}

TEST(SealFonts, SymbolFaceLettersAreGreek)
{
    const QString upper = QStringLiteral("ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ");
    const QString lower = QStringLiteral("αβχδεφγηιϕκλμνοπθρστυϖωξψζ");
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(symbolCodeToUnicode(SymbolFace::Symbol, uint8_t('A' + i)), char32_t(upper.at(i).unicode()));
        EXPECT_EQ(symbolCodeToUnicode(SymbolFace::Symbol, uint8_t('a' + i)), char32_t(lower.at(i).unicode()));
    }
    EXPECT_EQ(symbolCodeToUnicode(SymbolFace::Symbol, '1'), U'1');
    EXPECT_EQ(symbolCodeToUnicode(SymbolFace::Symbol, '*'), U'\u2217');
    EXPECT_EQ(symbolCodeToUnicode(SymbolFace::None, 'a'), 0u);
    EXPECT_EQ(symbolCodeToUnicode(SymbolFace::Wingdings, 0x01), 0u);
}
