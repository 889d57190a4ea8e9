#pragma once
// The optional start-up emblem: "rusgerb.bmp" in the current folder becomes the picture of all
// five centre-picture slots (slot 1 drawn, the others held in reserve).

#include <QString>

namespace velunor {

struct SealDocument;

// Loads folder/rusgerb.bmp as an ink mask with the brightness threshold and slot 1's colour.
// A missing or unreadable file leaves the design's pictures as they are. True when loaded.
bool loadStartupEmblem(SealDocument &doc, const QString &folder);

} // namespace velunor
