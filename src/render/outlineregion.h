#pragma once
// The area inside the outline, optionally moved inwards: what the design check calls the seal's
// field and what the centre text must fit in.

#include <QImage>

namespace velunor {

struct SealDocument;

// A side × side picture on the design's scale (side pixels for sealSizeMm), black inside the
// outline moved inwards by insetMm and white elsewhere. Round outlines shrink their semi-axes;
// the segment kinds are offset with mitred corners. All white when the outline has no area.
QImage outlineRegion(const SealDocument &doc, int side, double insetMm = 0);

} // namespace velunor
