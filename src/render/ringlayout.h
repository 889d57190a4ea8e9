#pragma once
// Laying one ring line along the outline: the top text forwards over the upper part of the
// contour, tops outwards; the bottom text backwards under the lower part, turned half a turn so
// that it too reads left to right. Round outlines share the sampled contour between the texts;
// polygonal ones chain their sides, or give each text whole sides ("Разбиение по сторонам").

#include <cstdint>

namespace velunor {

struct RenderContext;

// Lays ctx.topGlyphs and ctx.bottomGlyphs as ring line ctx.working.ringLineCursor at RingOffset and
// advances RingOffset by the height of the ring's text.
void circleit(RenderContext &ctx, uint8_t position, bool inverted, int32_t widthPercent, int32_t heightPercent);

// Places ctx.runGlyphs on the samples from start towards end (either may lie outside 0..L and
// is taken round the contour); fillSpan: an open stretch filled exactly, else a closed loop.
void putline(RenderContext &ctx, bool fillSpan, uint8_t position, bool white, int32_t widthPercent,
             int32_t heightPercent, int64_t start, int64_t end, double contourLength);

} // namespace velunor
