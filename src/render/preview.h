#pragma once
// The composition pipeline: draws the whole seal from the document into a picture, from the
// outline inwards (frame, ring lines, inner outline line, centre pictures, centre text), then
// lays the sub-picture over it. The live preview and the final raster both come from here.

#include "render/workingvalues.h"

#include <QImage>
#include <QString>
#include <functional>

namespace velunor {

class SealCanvas;
struct SealDocument;
struct RenderLog;

// Progress of a final render: stage label (for example "Наложение рамки: ") and whole percent.
// An empty percent (-1) asks the listener to clear its message.
using ProgressCallback = std::function<void(const QString &stage, int percent)>;

// True when there is an outline to draw (a fixed shape, or a polyline with a finished segment).
bool outlineIsSet(const SealDocument &doc);

enum class PreviewResult {
    NotDrawn, // no outline to draw: the target keeps its old content
    Blank,    // the outline has no segments: the target was cleared to white
    Drawn,    // the seal was drawn
};

struct PreviewOutcome {
    PreviewResult result = PreviewResult::NotDrawn;
    // The document's working values after this render; the document's owner writes them back
    // (working.writeTo(doc)) so that a saved design keeps them.
    RenderWorkingValues working;
};

// Draws the seal into target. final marks a render of the final raster (percentages are reported
// through progress). The document stays as it is: its working values come back in the outcome.
// When log is given, the glyphs and ring stretches placed are recorded there as well.
PreviewOutcome preview(const SealDocument &doc, QImage &target, bool final, const ProgressCallback &progress = {},
                       RenderLog *log = nullptr);

// The same composition onto any seal canvas (a raster, or the vector drawing of PDF and SVG
// export): cleared to white, then drawn. Its size is the canvas's size in pixels.
PreviewOutcome composeSeal(const SealDocument &doc, SealCanvas &canvas, bool final,
                           const ProgressCallback &progress = {}, RenderLog *log = nullptr);

// The 81 × 31 frame sample of the frame panel: line 1 at the top, line 2 at the bottom.
QImage showramka(const SealDocument &doc);

} // namespace velunor
