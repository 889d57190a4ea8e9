#pragma once
// Sampling straight sides for text: a point every 0.01 mm with the side's glyph angle.

#include "document/records.h"
#include "geometry/ellipsewalk.h"

#include <vector>

namespace velunor {

double sideLength(const OutlineNode &side);

// The most samples a whole text contour takes: a damaged design with kilometre-long sides must
// not fill memory.
constexpr size_t MaxContourSamples = 2'000'000;

// Appends samples every 0.01 mm along one side (from its second point when reversed), while the
// list holds fewer than cap.
void sampleSide(std::vector<ContourSample> &samples, const OutlineNode &side, bool reversed,
                size_t cap = MaxContourSamples);

} // namespace velunor
