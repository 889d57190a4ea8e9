#pragma once
// What a render can report besides its pixels: every glyph it placed, the stretches of contour
// the ring texts were laid on and where the free centre begins. The design check and the
// fitting of text to its ring read it; drawing does not depend on it.

#include "render/glyphgeometry.h"
#include "render/glyphrecord.h"

#include <QPolygonF>
#include <QRectF>
#include <cstdint>
#include <vector>

namespace velunor {

struct PlacedGlyph {
    GlyphRecord glyph;
    GlyphPlacement placement;
    int64_t sample = -1; // contour sample of a ring glyph, -1 in the centre block
    int line = 0;        // ring line (ring glyphs) or centre line (centre glyphs), from 1
    int charIndex = 0;   // the character's place in its line of the editor, from 0
    GlyphLayout layout;  // the cell as drawn (glyphCell() gives its corners)
};

// A line drawn along the outline: the frame's lines, a ring's underline, the inner outline line.
// Its band lies startMm to startMm + widthMm inward from the outline.
struct PlacedStroke {
    enum Kind { FrameLine, Underline, InnerLine };
    Kind kind = FrameLine;
    int line = 0; // frame line 1 or 2 (0: the frame of pictures); the ring of an underline
    double startMm = 0;
    double widthMm = 0;
};

// A centre picture as drawn: its slot (from 1) and the rectangle it covers in pixels.
struct PlacedPicture {
    int slot = 0;
    QRectF rect;
};

// One stretch of contour a ring line's text was laid on: the whole contour shared by the top
// and bottom texts, or one side of a layout split by sides (then only one text is filled).
struct LaidStretch {
    int ring = 0;
    double lengthMm = 0;
    bool wholeContour = true;
    std::vector<GlyphRecord> top;
    std::vector<GlyphRecord> bottom;
};

struct RenderLog {
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedPicture> pictures;
    std::vector<PlacedStroke> strokes;
    // The outline in pixels of the render, and the render's scale.
    QPolygonF outline;
    double pixelsPerMm = 0;
    std::vector<LaidStretch> stretches;
    // Inward distance from the outline to the edge of the free centre (inside the last ring and
    // the inner outline line).
    double freeCentreOffsetMm = 0;
};

} // namespace velunor
