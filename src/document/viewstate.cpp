/*
 * Copies the window-facing parts of a document out into a value and back. ViewState carries the
 * font fields, size-arrow positions, bold and italic marks, active editor and thumbnail mouse
 * point; RenderResults carries the values the renderer writes. withViewOf lays one document's view
 * over another design. sameDesign copies the first document's view and render results into the
 * second before comparing, so differences in those alone do not count.
 */
#include "document/viewstate.h"

namespace velunor {

namespace {
// Where the font controls keep their arrows' position and their Ж/К marks.
constexpr size_t RingSizeArrows = 14;
constexpr size_t CentreSizeArrows = 23;
constexpr size_t CentreBold = 11;
constexpr size_t CentreItalic = 12;
} // namespace

ViewState ViewState::of(const SealDocument &doc)
{
    const ControlState &c = doc.controls;
    ViewState v;
    v.activeLineEditor = doc.activeLineEditor;
    v.fontControlsSyncing = doc.fontControlsSyncing;
    v.thumbMouseX = doc.thumbMouseX;
    v.thumbMouseY = doc.thumbMouseY;
    v.fontName = c.fontName;
    v.fontSize = c.fontSize;
    v.centreFontName = c.fontnamec;
    v.centreFontSize = c.fontsizec;
    v.sizePosition = c.upDown[RingSizeArrows];
    v.centreSizePosition = c.upDown[CentreSizeArrows];
    v.bold = c.boldButton;
    v.italic = c.italicButton;
    v.centreBold = c.speedButtonDown[CentreBold];
    v.centreItalic = c.speedButtonDown[CentreItalic];
    return v;
}

void ViewState::putInto(SealDocument &doc) const
{
    ControlState &c = doc.controls;
    doc.activeLineEditor = activeLineEditor;
    doc.fontControlsSyncing = fontControlsSyncing;
    doc.thumbMouseX = thumbMouseX;
    doc.thumbMouseY = thumbMouseY;
    c.fontName = fontName;
    c.fontSize = fontSize;
    c.fontnamec = centreFontName;
    c.fontsizec = centreFontSize;
    c.upDown[RingSizeArrows] = sizePosition;
    c.upDown[CentreSizeArrows] = centreSizePosition;
    c.boldButton = bold;
    c.italicButton = italic;
    c.speedButtonDown[CentreBold] = centreBold;
    c.speedButtonDown[CentreItalic] = centreItalic;
}

RenderResults RenderResults::of(const SealDocument &doc)
{
    return {doc.outlineRadiusMm, doc.finalRender, doc.ringLineCursor, doc.layingBottomRun, doc.contourLength};
}

void RenderResults::putInto(SealDocument &doc) const
{
    doc.outlineRadiusMm = outlineRadiusMm;
    doc.finalRender = finalRender;
    doc.ringLineCursor = ringLineCursor;
    doc.layingBottomRun = layingBottomRun;
    doc.contourLength = contourLength;
}

// The design is taken by value, and the changed copy is returned.
SealDocument withViewOf(SealDocument design, const SealDocument &view)
{
    ViewState::of(view).putInto(design);
    return design;
}

// b is a copy, so overwriting its view and render results leaves the caller's document untouched;
// documents differing only in font controls or the render cursor compare equal.
bool sameDesign(const SealDocument &a, SealDocument b)
{
    ViewState::of(a).putInto(b);
    RenderResults::of(a).putInto(b);
    return a == b;
}

} // namespace velunor
