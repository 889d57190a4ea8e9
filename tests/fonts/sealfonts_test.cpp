#include "render/cellfont.h"
#include "render/glyphrenderer.h"
#include "text/codepage1251.h"
#include "text/sealfonts.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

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
        int code; // -1: none
    } cases[] = {
        {0xF0AB, 0xAB}, {0xF020, 0x20}, {u'a', 0x61},
        {u'*', 0x2A},   {0x0416, 0xC6}, // Cyrillic Zhe typed in code page 1251
        {0x2022, 0x95},                 // bullet, code page 1251
        {0x00AB, 0xAB},                 // « is 0xAB in code page 1251 too
        {0x00E9, 0xE9},                 // Latin-1 only
        {0x2605, -1},                   // already a symbol of its own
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
        if (b == 0x98) // unassigned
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
        {"Wingdings", 0xF06E, 0x6E},                         // black square, present in the free Wingdings
        {"wingdings", 0x6E, 0x6E},   {"Symbol", u'a', u'a'}, // alpha
        {"Symbol", 0xF02A, 0x2A},                            // asterisk operator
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

namespace {

// The glyph a resolved character draws at a 120-pixel cell, upright.
QImage drawnAt120(const ResolvedGlyph &g)
{
    CellFontCache cache;
    const CellFont font(FontRequest{FontFace{g.family}, 120, 0, 0}, cache);
    QImage image(360, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    font.draw(painter, 60, 60, g.text, Qt::black);
    return image;
}

int inkCount(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// The outline's shape in numbers that do not depend on the face: the white areas the ink
// encloses (∞ two, ⊗ four, × none) and the width-to-height ratio of the ink.
struct Shape {
    int holes = 0;
    double aspect = 0;
};

Shape shapeOf(const QImage &image)
{
    const int w = image.width(), h = image.height();
    std::vector<int> label(size_t(w * h), 0); // 0 unvisited white, -1 ink, >0 white area
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                label[size_t(y * w + x)] = -1;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    int areas = 0;
    for (int start = 0; start < w * h; ++start) {
        if (label[size_t(start)] != 0)
            continue;
        ++areas;
        std::vector<int> stack{start};
        label[size_t(start)] = areas;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            for (const auto &[nx, ny] :
                 {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && label[size_t(ny * w + nx)] == 0) {
                    label[size_t(ny * w + nx)] = areas;
                    stack.push_back(ny * w + nx);
                }
            }
        }
    }
    // The picture's margin is white all round: area 1 is the outside, the rest are holes.
    return {std::max(0, areas - 1), maxX < 0 ? 0 : double(maxX - minX + 1) / (maxY - minY + 1)};
}

// The share of ink pixels that are ink in the drawing turned upside down about its ink's middle.
double mirrorOverlap(const QImage &image)
{
    int minY = image.height(), maxY = -1, ink = 0, both = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                minY = std::min(minY, y), maxY = std::max(maxY, y);
    for (int y = minY; y <= maxY; ++y)
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                continue;
            ++ink;
            both += (image.pixel(x, minY + maxY - y) & 0xFFFFFF) != 0xFFFFFF;
        }
    return ink ? double(both) / ink : 0;
}

// The character drawn by a face that has it (Symbola, else DejaVu Sans).
QImage referenceDrawing(char32_t unicode)
{
    const QString family =
        familyHasGlyph(QStringLiteral("Symbola"), unicode) ? QStringLiteral("Symbola") : QStringLiteral("DejaVu Sans");
    return drawnAt120(ResolvedGlyph{family, QString::fromUcs4(&unicode, 1)});
}

} // namespace

// The free Symbol face maps its codes above 0x9F as Mac Roman letters: 0xA5 (∞) came out as ×,
// 0xAE (→) as ◆, 0xC4 (⊗) as Ä, 0xD1 (∇) as Ñ. The glyph drawn is told apart by what any face's
// drawing of the character has: the white areas it encloses, its proportions, its symmetry.
TEST(SealFonts, SymbolFaceCodesDrawTheirOwnCharacter)
{
    ensureSealFonts();
    const struct {
        uint8_t code;
        char32_t unicode;
        int minHoles, maxHoles;
        double minAspect, maxAspect; // width ÷ height of the ink
        bool mirrored;               // the same upside down
    } cases[] = {
        {0xA5, 0x221E, 2, 2, 1.3, 2.5, false}, // ∞
        {0xAE, 0x2192, 0, 0, 1.3, 3.0, false}, // →
        {0xC4, 0x2297, 1, 4, 0.9, 1.1, false}, // ⊗
        {0xC5, 0x2295, 1, 4, 0.9, 1.1, false}, // ⊕
        {0xD1, 0x2207, 1, 1, 0.8, 1.2, false}, // ∇
        {0xE0, 0x25CA, 1, 1, 0.4, 0.8, true},  // ◊
        {0xE6, 0x239B, 0, 0, 0.1, 0.6, false}, // ⎛
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.code));
        EXPECT_EQ(symbolCodeToUnicode(SymbolFace::Symbol, c.code), c.unicode);
        // Typed as the code itself and as the private-use character the RTF of a symbol face gives.
        for (const QChar ch : {QChar(char16_t(c.code)), QChar(char16_t(0xF000 + c.code))}) {
            const QImage drawn = drawnAt120(resolveGlyph(QStringLiteral("Symbol"), 2, ch));
            EXPECT_GT(inkCount(drawn), 200);
            const Shape got = shapeOf(drawn);
            EXPECT_GE(got.holes, c.minHoles);
            EXPECT_LE(got.holes, c.maxHoles);
            EXPECT_GE(got.aspect, c.minAspect);
            EXPECT_LE(got.aspect, c.maxAspect);
            if (c.mirrored) {
                EXPECT_GT(mirrorOverlap(drawn), 0.8);
            }
        }
    }
}

// Wingdings and Webdings beyond the decoration kinds drew empty boxes; the free faces have none
// of these, so the character comes from a stand-in face.
TEST(SealFonts, DingbatCodesDrawTheirUnicodeEquivalent)
{
    ensureSealFonts();
    const struct {
        const char *face;
        uint8_t code;
        char32_t unicode;
    } cases[] = {
        {"Wingdings", 'J', 0x263A},   {"Wingdings", 'K', 0x1F610}, {"Wingdings", 'L', 0x2639},
        {"Wingdings", 0xFD, 0x1F5F7}, {"Webdings", 'a', 0x2714},   {"Webdings", 'b', 0x1F6B2},
        {"Webdings", 'c', 0x2B1C},    {"Webdings", 0xFF, 0x1F54A},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.code));
        EXPECT_EQ(symbolCodeToUnicode(symbolFaceOf(QLatin1String(c.face)), c.code), c.unicode);
        const QImage expected = referenceDrawing(c.unicode);
        ASSERT_GT(inkCount(expected), 200);
        for (const QChar ch : {QChar(char16_t(c.code)), QChar(char16_t(0xF000 + c.code))})
            EXPECT_EQ(drawnAt120(resolveGlyph(QLatin1String(c.face), 2, ch)), expected);
    }
}

TEST(SealFonts, CodeWithoutACharacterDrawsNothing)
{
    ensureSealFonts();
    const struct {
        const char *face;
        uint8_t code;
    } cases[] = {{"Wingdings", 0xFF}, {"Wingdings", 0x7F}, {"Symbol", 0xF0}, {"Symbol", 0x80}, {"Webdings", 0x7F}};
    GlyphRenderer renderer(40, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.code));
        EXPECT_EQ(symbolCodeToUnicode(symbolFaceOf(QLatin1String(c.face)), c.code), 0u);
        const ResolvedGlyph g = resolveGlyph(QLatin1String(c.face), 2, QChar(char16_t(0xF000 + c.code)));
        EXPECT_TRUE(g.text.isEmpty());
        EXPECT_EQ(inkCount(drawnAt120(g)), 0);
        GlyphRecord glyph;
        glyph.setFontName(QLatin1String(c.face));
        glyph.ch = QChar(char16_t(0xF000 + c.code));
        glyph.sizeMm = 5;
        EXPECT_EQ(renderer.getcharl(glyph, 1000, 100, 100), 0.0L);
    }
}

// Every code of the three encodings that has a character is drawn by some installed face: none
// ends up as an empty box.
TEST(SealFonts, EveryEncodedSymbolHasAFaceThatDrawsIt)
{
    ensureSealFonts();
    int encoded = 0;
    for (const SymbolFace face : {SymbolFace::Symbol, SymbolFace::Wingdings, SymbolFace::Webdings}) {
        for (int code = 0x20; code <= 0xFF; ++code) {
            const char32_t u = symbolCodeToUnicode(face, uint8_t(code));
            if (u == 0)
                continue;
            ++encoded;
            EXPECT_TRUE(familyHasGlyph(QStringLiteral("Symbola"), u) ||
                        familyHasGlyph(QStringLiteral("DejaVu Sans"), u))
                << int(face) << " " << code;
        }
    }
    // Symbol: 0x20..0x7E and 0xA0..0xFE but 0xF0; Wingdings: 0x20..0xFE but 0x7F; Webdings:
    // 0x20..0xFF but 0x7F.
    EXPECT_EQ(encoded, (95 + 94) + (223 - 1) + (224 - 1));
}
