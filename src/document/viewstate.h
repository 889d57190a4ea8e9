#pragma once
// Where the user is, as opposed to what the design is: which ring editor the font controls act
// on, what those controls show of the selection, the mouse on the outline thumbnail. The design
// keeps these (the file stores the control texts), but clicking into an editor or moving the
// caret changes no seal, so the design history neither records nor restores them.

#include "document/sealdocument.h"

namespace velunor {

struct ViewState {
    uint8_t activeLineEditor = 1;
    bool fontControlsSyncing = false;
    int32_t thumbMouseX = 0;
    int32_t thumbMouseY = 0;
    // The ring and centre font controls mirror the attributes at the caret.
    QString fontName, fontSize, centreFontName, centreFontSize;
    int32_t sizePosition = 0, centreSizePosition = 0;
    bool bold = false, italic = false, centreBold = false, centreItalic = false;

    static ViewState of(const SealDocument &doc);
    void putInto(SealDocument &doc) const;
    bool operator==(const ViewState &) const = default;
};

// What the last render worked out and wrote back (the file stores it): the contour length, the
// line laid last, the radius inside the outline. A redraw of the preview is no step of the
// history; an undo step brings back the values that belong to its design.
struct RenderResults {
    double outlineRadiusMm = 0;
    bool finalRender = false;
    uint8_t ringLineCursor = 0;
    bool layingBottomRun = false;
    double contourLength = 0;

    static RenderResults of(const SealDocument &doc);
    void putInto(SealDocument &doc) const;
};

// design with the view state of view: what an undo step puts into the window.
SealDocument withViewOf(SealDocument design, const SealDocument &view);

// Whether a and b are the same seal, whatever the view and the last render hold.
bool sameDesign(const SealDocument &a, SealDocument b);

} // namespace velunor
