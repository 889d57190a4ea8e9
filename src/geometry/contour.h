#pragma once
// Outline segments and the routines that walk and offset the contour. Every layer of a seal is
// placed at an inward distance from the outline; these routines compute such inner contours.

#include "document/records.h"

#include <cstdint>

namespace velunor {

struct SealDocument;

struct PointMm {
    double x = 0;
    double y = 0;
    bool operator==(const PointMm &) const = default;
};

// Vertex numbering of a regular polygon: after a click in the thumbnail, or a typed radius.
enum class PolygonNumbering { Clicked, Typed };

// Fill the segment table for a rectangle (half width X, half height Y), count becomes 4.
void buildRectangle(OutlineTable &nodes, int32_t &count, double halfWidthMm, double halfHeightMm);

// Fill the segment table for a regular polygon of `corners` corners (kept within 3..100) and
// radius R, count = corners. Vertices run clockwise on screen; one lies straight above the centre:
// with the typed numbering segment 1 starts there, after a click segment corners div 2 + 1 does.
void buildRegularPolygon(OutlineTable &nodes, int32_t &count, int32_t corners, double radiusMm,
                         PolygonNumbering numbering);

// True when the end of a lies within 1e-4 (sum of absolute differences) of the start of b.
bool segmentsJoined(const OutlineNode &a, const OutlineNode &b);

// The point at perpendicular distance |d| from (x1, y1) off the line through both points:
// on the side nearer the seal centre for d > 0, the farther side for d <= 0.
PointMm getp(double x1, double y1, double x2, double y2, double d);

// Intersection of the line through points 1, 2 with the line through points 3, 4. For parallel
// or zero-length lines the result is non-finite or meaningless; callers check for those first.
PointMm getsec(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// The closed contour of source (segments 1..count) moved inwards by d, written into result
// (entries 1..count). Joined segments get mitred corners unless separate is true; joints whose
// moved lines are parallel (collinear or zero-length segments) are treated as not joined.
// Entries 0 and count + 1 of result are overwritten with wrap values. Counts outside 1..999 are
// clamped to the table; result may be source.
void getline(const OutlineTable &source, int32_t count, bool separate, double d, OutlineTable &result);

// Direction angle used by the strokes: minus the direction of the chord from 1 to 2, in (−3π, −π].
double geta(double x1, double y1, double x2, double y2);

// Radius of the largest centred circle inside the outline, by kind; for kind 0 (and any unknown
// kind) doc.outlineRadiusMm is returned unchanged. For the segment kinds it is the smallest
// distance from the centre to points sampled every 0.01 mm; zero-length and non-finite segments
// are skipped, and 0 is returned when nothing is left to sample. segmentCount says how many
// segments of the outline take part (the document's count by default). Sides too long for that
// spacing within MaxRadiusSamples for the whole outline (only damaged designs have them) are
// sampled more coarsely; *samples, when given, receives how many points were measured.
constexpr int64_t MaxRadiusSamples = 10'000'000;
double getradius(const SealDocument &doc, int32_t segmentCount, int64_t *samples = nullptr);
double getradius(const SealDocument &doc);

// A rectangle of the outline's plane in millimetres, such as the part a picture shows.
struct AreaMm {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The search for the largest circle stops after this many distance checks of a point against
// one outline segment: real outlines need a small part of it, damaged ones cannot run longer.
constexpr int64_t MaxInscribedSegmentChecks = 1 << 22;

struct InscribedCircle {
    double radiusMm = 0;
    int64_t segmentChecks = 0; // the work done: points measured times segments
};

// Radius of the largest circle inside the closed outline of segments 1..count (an open chain is
// closed from its last end to its first start) whose centre lies in `seen`: how far the outline
// can be moved inwards before nothing of it is left there. Found to 0.001 mm, or to 1/2^19 of the
// searched area's width when that is coarser. Unlike getradius it does not care where the
// seal's centre lies. 0 for an outline with no inside there or non-finite points.
InscribedCircle inscribedCircle(const OutlineTable &nodes, int32_t count, const AreaMm &seen);

} // namespace velunor
