#pragma once
// One character of seal text as the renderer sees it: face, character set, the character, four
// style flags, its cell height in millimetres and its colour. Built by the ring-line assembly and
// the centre text block from the rich-text editors; read by glyph rendering and the text layout.
//
// The character is kept in Unicode. A character of a symbol face (Symbol, Wingdings, Webdings)
// is held as its symbol-font code in the private-use row U+F020..U+F0FF, the same convention the
// symbol fonts' own character maps use; symbolGlyphChar() builds it and the font resolver reads it.

#include <QChar>
#include <QString>
#include <cstdint>

namespace velunor {

struct GlyphRecord {
    static constexpr int MaxFontNameLength = 40;
    // The colours that mean "draw in the seal's ink colour".
    static constexpr uint32_t InkColor = 0x00000000;
    static constexpr uint32_t InkColorAlias = 0x80000000;

    QString fontName;    // at most MaxFontNameLength characters; see setFontName()
    uint8_t charset = 1; // font character set code (1 = default)
    QChar ch = QLatin1Char(' ');
    bool underline = false;
    bool strikeOut = false;
    bool bold = false;
    bool italic = false;
    double sizeMm = 0.0; // cell height (ascent + descent) in millimetres
    uint32_t color = 0;  // 0x00BBGGRR; InkColor and InkColorAlias mean the ink colour

    // Stores a face name, cut to MaxFontNameLength characters as the record holds it.
    void setFontName(const QString &name) { fontName = name.left(MaxFontNameLength); }

    bool usesInkColor() const { return color == InkColor || color == InkColorAlias; }

    bool operator==(const GlyphRecord &) const = default;
};

// The character that stands for symbol-font code `code` in a GlyphRecord (U+F000 + code).
constexpr QChar symbolGlyphChar(uint8_t code)
{
    return QChar(char16_t(0xF000u + code));
}

} // namespace velunor
