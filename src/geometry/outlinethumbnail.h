#pragma once
// The 150 × 150 outline thumbnail: the outline at the design field's scale with a red cross at
// the seal centre. While a size is being chosen the shape follows the pointer.

#include <QImage>

namespace velunor {

struct SealDocument;

// A white thumbnail with the centre cross.
void clearform(QImage &thumbnail);

// Draws the outline over what clearform left. A polyline being drawn has its last segment
// end at the pointer, so this writes that end into the document.
void showform(SealDocument &doc, QImage &thumbnail);

// A new thumbnail picture, cleared.
QImage newThumbnail();

} // namespace velunor
