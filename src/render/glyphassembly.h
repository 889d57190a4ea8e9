#pragma once
// Turning the editors' rich text into glyph records, line by line.

#include "render/glyphrecord.h"

#include <vector>

namespace velunor {

class RichText;
struct RichChar;
struct SealDocument;

// Lines that count as ring lines: a trailing empty line after the last line break does not.
int textLineCount(const RichText &text);

// The glyph of one character: its face (cut to 40 characters), character set, style, colour
// and cell height (whole points × mmPerPoint).
GlyphRecord glyphFromChar(const RichChar &c, double mmPerPoint);

// Line `index` (0-based) of a ring editor, every '*' replaced by the ring line's decoration.
std::vector<GlyphRecord> ringLineGlyphs(const RichText &text, int index, double mmPerPoint, int starKind);

// Line `index` of the centre editor: a '*' takes the face and character of the decoration of the
// ring line with the same number but keeps its own character set. An empty line gives the
// invisible default glyph.
std::vector<GlyphRecord> centreLineGlyphs(const SealDocument &doc, int index);

// A space in "Arial" of next to no height: stands for an empty line.
GlyphRecord defaultGlyph();

} // namespace velunor
