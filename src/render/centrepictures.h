#pragma once
// The centre pictures (up to five ink masks, each scaled, coloured and placed by its slot) and
// the sub-picture laid over the finished seal.

namespace velunor {

struct RenderContext;

// Draws every enabled slot, 1 to 5, with AND onto the target.
void putpicture(RenderContext &ctx);

// The last step of a render: the seal ANDed with the stretched sub-picture.
void overlaySubPicture(RenderContext &ctx);

} // namespace velunor
