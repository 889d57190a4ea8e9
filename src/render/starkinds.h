#pragma once
// The 17 decoration ("star") kinds that replace every '*' of a ring line: a face and a character
// code. Kinds are numbered 1..17 as the user picks them; the faces keep the capitalisation the
// table has always had (look-up ignores case).

#include "render/glyphrecord.h"

#include <QString>
#include <array>
#include <cstdint>

namespace velunor {

constexpr int StarKindCount = 17;

// Index 1..17; entry 0 is unused so that kind n is entry n.
extern const std::array<const char *, StarKindCount + 1> starKindFonts;
extern const std::array<uint8_t, StarKindCount + 1> starKindChars;

// Kinds outside 1..17 (a damaged design file) are treated as kind 1.
int validStarKind(int kind);

QString starKindFont(int kind);
uint8_t starKindCode(int kind);

// The kind's character as a GlyphRecord holds it: a symbol-face code as symbolGlyphChar(code),
// a text-face code decoded from code page 1251 (0x95 in "Arial" is U+2022 BULLET).
QChar starKindChar(int kind);

// Turns a '*' glyph into the kind's decoration: face, character and character set 1. Size,
// style flags and colour stay those of the '*'.
void applyStarKind(GlyphRecord &glyph, int kind);

} // namespace velunor
