#pragma once
// Indices and enumerations a design file stores as plain numbers: the current ring line and
// picture slot, the outline kind, each ring line's decoration and position. The program only
// writes values in range, but a damaged or crafted file may hold any byte, and the panels index
// arrays with them; loading brings each one into its range so no later code meets one outside.

#include "document/sealdocument.h"

#include <QStringList>

namespace velunor {

// Out-of-range values become the nearest valid one where the numbers are ordered (ring line,
// slot, cursor) and the new-seal value where they name a kind (outline kind, decoration, line
// position, active editor). Values in range are left exactly as they are. A kind that changes the
// design (outline kind, decoration, line position) is said in *corrected, in the words of
// fieldranges.h; the others only say what the window shows.
void bringIndicesIntoRange(SealDocument &doc, QStringList *corrected = nullptr);

} // namespace velunor
