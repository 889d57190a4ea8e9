#pragma once
// One ink for the whole design: the stamp pad's colour on every element that prints in ink.

#include <QString>
#include <cstdint>
#include <vector>

namespace velunor {

struct SealDocument;

// The stamp-pad colours offered first (0x00BBGGRR).
struct InkPreset {
    QString name;
    uint32_t colour;
};
const std::vector<InkPreset> &inkPresets();

// Sets the ink colour and recolours every element that carries a colour of its own (frame,
// centre pictures, underlines, text runs) to it. Paper-white stays white: white letters on an
// ink band are gaps in the ink, not ink.
void recolourInks(SealDocument &doc, uint32_t colour);

} // namespace velunor
