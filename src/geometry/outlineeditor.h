#pragma once
// What the outline editor ("Макет формы") does to the design, without its widgets: choosing the
// outline kind, sizing a shape by pointer in the 150 × 150 thumbnail, drawing a polyline point
// by point, and the size and segment fields. The panel calls these from its event handlers and
// shows the results; the thumbnail itself is drawn by outlinethumbnail.h.
//
// Thumbnail pixels are measured from its top-left corner; its centre (75, 75) is the seal centre.

#include "document/records.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace velunor {

struct SealDocument;

namespace outlineeditor {

// Choosing a kind with its button: the shape then follows the pointer until a click fixes it.
// The polyline starts empty.
void chooseKind(SealDocument &doc, uint8_t kind);

// How the panel is laid out for the current kind (also resets the rubber band).
struct PanelLayout {
    QString sizeXCaption;           // Label10
    QString sizeYCaption;           // Label11
    bool sizeYShown = true;         // Label11, Edit7, UpDown7
    bool segmentEndShown = false;   // Label12, Label13, Edit8, Edit9, UpDown8, UpDown9
    bool selectorShown = false;     // label3, spinedit2
    QString selectorCaption;        // label3
    bool sizeFieldsEnabled = false; // Edit6, Edit7, UpDown6, UpDown7
    bool clearFields = false;       // "0" into Edit6..Edit9 (a new polyline)
    int selectorMinimum = 0;
    std::optional<int> selectorValue;
};
// loading: a design file is being shown, so the fields keep what the file restored.
PanelLayout checkinst(SealDocument &doc, bool loading);

// Status text for the pointer at (x, y): "Координаты  X = 20 мм,    Y = 0 mm".
QString coordinateText(const SealDocument &doc, int x, int y, const QLocale &locale = QLocale());

// The pointer moved to (x, y): the sizes a click would fix follow it.
void pointerMoved(SealDocument &doc, int x, int y);

// A mouse button released at (x, y).
struct Release {
    bool ignored = true; // a fixed outline takes no clicks
    bool polyline = false;
    // Polyline: the segment to select (0 = none) and the selector's range.
    int selectedSegment = 0;
    int selectorMinimum = 0;
    int selectorMaximum = 0;
    // Other kinds: the values the two size fields show before finishSizing().
    double sizeX = 0;
    double sizeY = 0;
};
Release pointerReleased(SealDocument &doc, bool rightButton, int x, int y);
// Kinds 2..5, after the size fields show the clicked size: builds the segments of a polygon or
// rectangle and fixes the outline.
void finishSizing(SealDocument &doc);

// The size fields (Edit6 x / radius, Edit7 y / radius) and the end of the selected polyline
// segment (Edit8 x, Edit9 y). selected is the segment chosen in the selector (0 = none).
// A segment joined to the edited point moves with it.
void sizeXChanged(SealDocument &doc, double v, int selected);
void sizeYChanged(SealDocument &doc, double v, int selected);
void segmentEndXChanged(SealDocument &doc, double v, int selected);
void segmentEndYChanged(SealDocument &doc, double v, int selected);

// Segment s (1..outlineNodeCount), or empty.
std::optional<OutlineNode> segment(const SealDocument &doc, int s);

} // namespace outlineeditor
} // namespace velunor
