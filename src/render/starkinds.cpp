/*
 * Looks up the decoration glyph for a star kind in two parallel tables, one of font names and one
 * of character codes, both indexed by kind. The kind is first forced into 1..17 by validStarKind,
 * so entry 0 is never read. starKindChar turns the code into a character: through symbolGlyphChar
 * when the font is a symbol face, otherwise as a cp1251 byte. applyStarKind writes the font,
 * character and charset 1 into a glyph record.
 */
#include "render/starkinds.h"

#include "text/codepage1251.h"
#include "text/sealfonts.h"

namespace velunor {

const std::array<const char *, StarKindCount + 1> starKindFonts = {
    "",
    "Symbol",          // 1
    "Wingdings",       // 2
    "Arial",           // 3
    "Times New Roman", // 4
    "Arial",           // 5
    "Webdings",        // 6
    "wingdings",       // 7
    "wingdings",       // 8
    "wingdings",       // 9
    "wingdings",       // 10
    "wingdings",       // 11
    "wingdings",       // 12
    "wingdings",       // 13
    "wingdings",       // 14
    "wingdings",       // 15
    "wingdings",       // 16
    "Webdings",        // 17
};

const std::array<uint8_t, StarKindCount + 1> starKindChars = {
    0x00, 0x2A, 0xAB, 0x2A, 0x2A, 0x95, 0x6E, 0x4E, 0x59, 0xA9, 0xAA, 0xAC, 0xAD, 0xAE, 0xB2, 0xB5, 0xB6, 0x3D,
};

int validStarKind(int kind)
{
    // Any kind outside 1..17, including 0 and negatives, falls back to kind 1.
    return kind >= 1 && kind <= StarKindCount ? kind : 1;
}

QString starKindFont(int kind)
{
    return QString::fromLatin1(starKindFonts[size_t(validStarKind(kind))]);
}

uint8_t starKindCode(int kind)
{
    return starKindChars[size_t(validStarKind(kind))];
}

QChar starKindChar(int kind)
{
    const uint8_t code = starKindCode(kind);
    // A symbol face's codes go through symbolGlyphChar instead of cp1251 decoding.
    if (symbolFaceOf(starKindFont(kind)) != SymbolFace::None)
        return symbolGlyphChar(code);
    return decodeCp1251(code);
}

void applyStarKind(GlyphRecord &glyph, int kind)
{
    glyph.setFontName(starKindFont(kind));
    glyph.ch = starKindChar(kind);
    glyph.charset = 1;
}

} // namespace velunor
