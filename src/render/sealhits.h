#pragma once
// What lies under a point of a drawn seal, read from what that render placed (its RenderLog):
// a letter of a ring line's upper or lower text, a letter of the centre text, a line along the
// outline (the frame's, a ring's underline, the inner outline line), a centre picture.
// The seal view points at elements with it; no geometry is worked out a second time.

#include "render/renderlog.h"

#include <QChar>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

namespace velunor {

enum class SealElementKind {
    None,
    RingTopText,
    RingBottomText,
    CentreText,
    CentrePicture,
    FrameLine, // line 1 or 2 of the frame, 0 for the frame of pictures
    Underline, // the underline of ring line `line`
    InnerLine, // the line round the centre
};

struct SealElement {
    SealElementKind kind = SealElementKind::None;
    int line = 0;       // ring line or centre line (from 1); the slot of a picture (from 1); see the kinds
    int charIndex = -1; // the letter in its editor line (from 0); -1 for a picture
    QChar ch;
    QPolygonF outline; // pixels of the render: the letter's cell or the picture's rectangle

    bool isNone() const { return kind == SealElementKind::None; }
    bool isText() const
    {
        return kind == SealElementKind::RingTopText || kind == SealElementKind::RingBottomText ||
               kind == SealElementKind::CentreText;
    }
    // The same element (text line or picture), whichever letter.
    bool sameElement(const SealElement &other) const { return kind == other.kind && line == other.line; }
};

// The four corners of a glyph's cell as it was drawn, in the render's pixels.
QPolygonF glyphCell(const GlyphLayout &layout);

// The element under point (pixels of the render the log came from). Letters lie over lines and
// lines over pictures; of overlapping letter cells the one whose centre is nearest wins.
SealElement elementAt(const RenderLog &log, QPointF point);

// The line or picture under point, letters left aside: what drew ink that no letter drew.
SealElement lineOrPictureAt(const RenderLog &log, QPointF point);

// Every letter cell of an element's text line, or its picture's rectangle.
QPainterPath elementShape(const RenderLog &log, const SealElement &element);

// Its name for the user: "Строка 3, нижний текст: «П»", "Центр, строка 2: «О»", "Рисунок 1".
QString elementName(const SealElement &element);

} // namespace velunor
