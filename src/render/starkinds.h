#pragma once
// The decoration glyphs that replace '*' in a ring line: 17 kinds, each a font face and a
// character code in that font.

#include <QString>
#include <cstdint>

namespace velunor {

constexpr int StarKindCount = 17;

struct StarKindGlyph {
    const char *fontName;
    uint8_t code;
};

// kind 1..17; other values give kind 1.
StarKindGlyph starKindGlyph(int kind);

// The glyph as text for showing it in a control set in the kind's font.
QString starKindText(int kind);

} // namespace velunor
