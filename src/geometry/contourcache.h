#pragma once
// Sampled contours, kept for reuse. The samples of a ring depend only on the outline and the
// inward distance, yet every ring line of every redraw used to walk its contour afresh (some
// 63 000 steps for a round one). Each entry is keyed by the exact numbers it was made from, so a
// changed outline simply misses and the least recently used entries drop out. Safe to use from
// several threads; the values are shared and never change.

#include "document/records.h"
#include "geometry/ellipsewalk.h"
#include "geometry/sidesamples.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velunor {

struct SampledContour {
    std::vector<ContourSample> samples;
    double length = 0;
};

struct EllipseArc {
    std::vector<double> angles; // as sampleEllipseArc leaves them
    int64_t count = 0;
};

// sampleRoundContour of the ellipse with semi-axes a, b at an inward offset.
std::shared_ptr<const SampledContour> roundTextContour(double a, double b, double offset);

// Samples every 0.01 mm along the sides in order; length is the sum of the finite side lengths.
std::shared_ptr<const SampledContour> sidesTextContour(std::span<const OutlineNode> sides);

// Samples every 0.01 mm along one side, from its second point when reversed; length is the
// side's length.
// cap bounds the samples of a side (a damaged design may hold sides kilometres long).
std::shared_ptr<const SampledContour> sideTextContour(const OutlineNode &side, bool reversed,
                                                      size_t cap = MaxContourSamples);

// sampleEllipseArc of the ellipse with semi-axes a, b.
std::shared_ptr<const EllipseArc> strokeEllipseArc(double a, double b, int32_t sizePx, int32_t sealSizeMm);

// Drops every entry (for measurements of a first render).
void clearContourCache();

} // namespace velunor
