#pragma once
// The text layers of a render: the ring lines with their underline lines, and the centre block.

namespace velunor {

struct RenderContext;

// Lays every ring line from the current RingOffset inwards, with its underline line.
void putalllines(RenderContext &ctx);

// Draws the centre text block.
void putcenlines(RenderContext &ctx);

} // namespace velunor
