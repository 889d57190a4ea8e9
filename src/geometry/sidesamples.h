#pragma once
// Sampling straight sides for text: a point every 0.01 mm with the side's glyph angle.

#include "document/records.h"
#include "geometry/ellipsewalk.h"

#include <vector>

namespace velunor {

double sideLength(const OutlineNode &side);

// Appends samples every 0.01 mm along one side (from its second point when reversed). A damaged
// design with kilometre-long sides must not fill memory: a contour stops at two million samples.
void sampleSide(std::vector<ContourSample> &samples, const OutlineNode &side, bool reversed);

} // namespace velunor
