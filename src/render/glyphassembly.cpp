#include "render/glyphassembly.h"

#include "document/sealdocument.h"
#include "render/starkinds.h"
#include "text/richtext.h"

#include <cmath>

namespace velunor {

int textLineCount(const RichText &text)
{
    int lines = text.lineCount();
    if (lines > 1 && text.lineText(lines - 1).isEmpty())
        --lines;
    return lines;
}

GlyphRecord glyphFromChar(const RichChar &c, double mmPerPoint)
{
    GlyphRecord g;
    g.setFontName(c.fontName);
    g.ch = c.ch;
    g.charset = uint8_t(c.charset);
    g.underline = c.underline;
    g.strikeOut = c.strikeOut;
    g.bold = c.bold;
    g.italic = c.italic;
    g.color = c.glyphColor();
    // The editor reports whole points.
    g.sizeMm = std::trunc(c.pointSize) * mmPerPoint;
    return g;
}

std::vector<GlyphRecord> ringLineGlyphs(const RichText &text, int index, double mmPerPoint, int starKind)
{
    std::vector<GlyphRecord> glyphs;
    for (const RichChar &c : text.lineChars(index)) {
        GlyphRecord g = glyphFromChar(c, mmPerPoint);
        if (c.ch == QLatin1Char('*'))
            applyStarKind(g, starKind);
        glyphs.push_back(g);
    }
    return glyphs;
}

std::vector<GlyphRecord> centreLineGlyphs(const SealDocument &doc, int index)
{
    std::vector<GlyphRecord> glyphs;
    for (const RichChar &c : doc.centreText.lineChars(index)) {
        GlyphRecord g = glyphFromChar(c, doc.centreMmPerPoint);
        // Lines beyond the last ring line keep their '*' as typed.
        if (c.ch == QLatin1Char('*') && index < RingLineCount) {
            const uint8_t charset = g.charset;
            applyStarKind(g, doc.ringLine(index + 1).starKind);
            g.charset = charset;
        }
        glyphs.push_back(g);
    }
    if (glyphs.empty())
        glyphs.push_back(defaultGlyph());
    return glyphs;
}

GlyphRecord defaultGlyph()
{
    GlyphRecord g;
    g.setFontName(QStringLiteral("Arial"));
    g.charset = 1;
    g.ch = QLatin1Char(' ');
    g.sizeMm = 0.00001;
    g.color = 0;
    return g;
}

} // namespace velunor
