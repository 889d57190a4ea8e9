#pragma once
// Values a render works out that the design file stores with the design: the renderer draws
// from a const document and hands these back, and the owner of the document writes them in.
// A render never changes the design behind its owner's back.

#include <cstdint>

namespace velunor {

struct SealDocument;

struct RenderWorkingValues {
    double outlineRadiusMm = 0;   // radius of the largest centred circle inside the outline
    bool finalRender = false;     // the last render was a final one
    uint8_t ringLineCursor = 0;   // ring line (or centre line) laid last
    bool layingBottomRun = false; // the run laid last was a bottom text
    double contourLength = 0;     // length of the contour laid on last
    bool minimalIndent = false;   // "Минимальный отступ" as the ring height used it

    // Starts from the document's own values: whatever a render does not reach keeps them.
    static RenderWorkingValues of(const SealDocument &doc);
    void writeTo(SealDocument &doc) const;
};

} // namespace velunor
