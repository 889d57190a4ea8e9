#pragma once
// One result of the design check: what is wrong (or worth knowing), where on the seal and by how
// much. Places are millimetres from the seal centre, x to the right, y downwards.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace velunor {

enum class FindingKind {
    ThinStroke,        // ink thinner than the minimum stroke
    NarrowGap,         // white gap narrower than the minimum
    SmallLetter,       // cap height below the minimum letter
    TextOverlap,       // glyphs of different texts overlap or come too close
    TextAtLine,        // glyphs too close to (or into) the frame, a line or a picture
    TextBeyondOutline, // glyphs reaching out of the outline
    InkOutsideField,   // ink outside the outline of the seal
    Microtext,         // a note, not a fault: a microtext ring line
};

struct Finding {
    FindingKind kind = FindingKind::ThinStroke;
    QRectF boxMm;          // everything the finding covers
    QList<QRectF> partsMm; // the separate places inside it (one or more)
    double valueMm = 0;    // what was measured (width, gap, height, distance)
    double limitMm = 0;    // the minimum it was held to
    QString where;         // which text, when it concerns one ("строка 2, верхний текст")
    // The point the finding is told by, on the fault itself: the narrowest place of a stroke or
    // gap, where two texts meet, the smallest letter, the farthest stray ink. (A box's centre
    // can lie far off: a gap running round the seal has the seal's centre as its box's.)
    QPointF placeMm;
    // A fault that runs along the seal (a thin line, the gap between two lines): the arc it
    // covers, counter-clockwise from fromDegrees to toDegrees as angleDegrees() counts; the
    // parts then follow it all the way. 0 to 360 is all round.
    bool alongRing = false;
    double fromDegrees = 0;
    double toDegrees = 0;

    bool allRound() const { return alongRing && toDegrees - fromDegrees >= 360 - 1e-9; }
    bool isNote() const { return kind == FindingKind::Microtext; }
    QPointF centreMm() const { return placeMm; }
    bool operator==(const Finding &) const = default;
    // Direction of the place from the seal centre in degrees: 0 to the right, 90 straight up.
    double angleDegrees() const;
};

// The order findings are listed in: by kind, then by place (top to bottom, left to right), so a
// design gives the same list every time.
bool findingBefore(const Finding &a, const Finding &b);

// A short Russian title of the kind ("Тонкий штрих").
QString findingTitle(FindingKind kind);
// The key the command line's JSON uses ("thin-stroke").
QString findingKey(FindingKind kind);
// One line for the user: title, where, measured value against the minimum, place.
QString describeFinding(const Finding &f);

} // namespace velunor
