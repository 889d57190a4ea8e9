#pragma once
// What is put on the pages: the seal, or a further picture (a signature facsimile, another
// design), each with its own place, pages and ink. A mark is held as a one-page PDF of its exact
// size, made by the same writer as the seal's PDF export, so the stamped seal is the very drawing
// "Экспорт → PDF" gives; the stamper turns that page into one form XObject shared by all pages.

#include "stamp/pageframe.h"
#include "stamp/pageselection.h"
#include "stamp/variation.h"

#include <QByteArray>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace velunor {

struct SealDocument;

struct MarkPlacement {
    PageAnchor from = PageAnchor::BottomLeft;
    QPointF atMm{50, 50};      // the mark's centre, measured from `from` into the page
    double rotateDeg = 0;      // anticlockwise as seen
    double scalePercent = 100; // true size unless asked
    PageSelection pages = *PageSelection::parse(QStringLiteral("all"));
    Variation variation;
    double opacity = 1.0;  // 0.1 to 1
    bool multiply = false; // "Multiply" blend: dark print under the ink stays dark
};

struct StampMark {
    QString name;   // for messages: the design's or picture's file name
    QByteArray pdf; // one page, sizeMm, the mark drawn on it
    QSizeF sizeMm;
    QPolygonF outlineMm; // hull of the ink, mm from the top left (markoutline.h); empty: the whole box
    MarkPlacement placement;
};

// The design's seal as the vector PDF export draws it; *error when the design cannot be drawn.
std::optional<StampMark> sealMark(const SealDocument &doc, const QString &name, QString *error = nullptr);

// A picture file at the size its resolution gives (a PNG's transparency kept); *error when it
// cannot be read.
std::optional<StampMark> pictureMark(const QString &path, QString *error = nullptr);

// Whether the placement's numbers are usable; *error (Russian) says which is not.
bool checkPlacement(const MarkPlacement &placement, QString *error = nullptr);

} // namespace velunor
