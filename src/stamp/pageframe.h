#pragma once
// A PDF page as its reader sees it, and the way from what the user says ("40 mm from the top left
// corner", "turned 15°") to the page's own coordinates. A page's content is drawn in its default
// user space: y grows upwards, the visible part is the CropBox (within the MediaBox, whose origin
// need not be 0,0), one unit is UserUnit/72 inch, and the reader turns the whole page clockwise
// by /Rotate before showing it. The user only ever sees the turned page, so every placement is
// worked out there and carried back:
//
//     seen (mm, y down)            user space, /Rotate 90 (units, y up)
//     A────────► x                 ▲ y
//     │                            │
//     │   page                     B──────┐
//     ▼ y                          │ page │  A seen at the top left is the page's lower left
//                                  └──────┴─► x
//
// No qpdf here: the frame is read from a page elsewhere (pdfpages.h).

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace velunor {

// Where the distances of a placement are measured from.
enum class PageAnchor { TopLeft, TopRight, BottomLeft, BottomRight, Centre };

struct PageFrame {
    QRectF box;            // the visible box (CropBox within MediaBox) in user space units
    int rotate = 0;        // 0, 90, 180 or 270: clockwise turn when shown
    double userUnit = 1.0; // points per user space unit

    // Width and height of the page as seen, in millimetres.
    QSizeF seenSizeMm() const;
    // A point of the seen page (millimetres from its top left corner, y down) in user space.
    QPointF toUserSpace(QPointF seenMm) const;
    // User space units per millimetre.
    double unitsPerMm() const;
};

// The /Rotate value as 0, 90, 180 or 270 (PDF allows any multiple of 90, negative too).
int normalisedRotation(long long rotate);

// The seen point (mm from the top left corner) of a placement: at.x() and at.y() are the
// distances from the anchor's corner into the page (for the centre: right and down).
QPointF seenPoint(QSizeF seenSizeMm, PageAnchor anchor, QPointF atMm);

// Where a mark of sizeMm (its own width and height, in points of its form) goes: the matrix from
// the mark's points (origin at its lower left corner) to the page's user space that puts the
// mark's centre on the seen point, turned anticlockwise by angleDeg as seen and scaled by scale.
QTransform markToUserSpace(const PageFrame &frame, QPointF seenMm, QSizeF markPoints, double angleDeg, double scale);

} // namespace velunor
