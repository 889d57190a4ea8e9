#include "document/sealdocument.h"
#include "geometry/contour.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using namespace velunor;

namespace {

SealDocument withKind(uint8_t kind)
{
    SealDocument doc;
    doc.shapeKind = kind;
    doc.outlineRadiusMm = 7.5; // the previous result
    return doc;
}

} // namespace

TEST(Getradius, ByKind)
{
    struct Case {
        const char *name;
        std::function<void(SealDocument &)> setup;
        double radius;
        double tol;
    };
    const Case cases[] = {
        {"circle",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::Circle;
             d.radiusMm = 19;
         },
         19, 0},
        {"ellipse wide",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::Ellipse;
             d.semiAxisXMm = 20;
             d.semiAxisYMm = 12;
         },
         12, 0},
        {"ellipse tall",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::Ellipse;
             d.semiAxisXMm = 11;
             d.semiAxisYMm = 20;
         },
         11, 0},
        {"rectangle",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::Rectangle;
             buildRectangle(d.outlineNodes, d.outlineNodeCount, 10, 5);
         },
         5, 1e-9},
        {"hexagon",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::RegularPolygon;
             buildRegularPolygon(d.outlineNodes, d.outlineNodeCount, 6, 18, PolygonNumbering::Typed);
         },
         18 * std::cos(std::numbers::pi / 6), 0.01},
        {"hexagon clicked",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::RegularPolygon;
             buildRegularPolygon(d.outlineNodes, d.outlineNodeCount, 6, 18, PolygonNumbering::Clicked);
         },
         18 * std::cos(std::numbers::pi / 6), 0.01},
        {"triangle",
         [](SealDocument &d) {
             d.shapeKind = ShapeKind::RegularPolygon;
             buildRegularPolygon(d.outlineNodes, d.outlineNodeCount, 3, 10, PolygonNumbering::Typed);
         },
         5, 0.01},
        {"none keeps the previous value", [](SealDocument &d) { d.shapeKind = ShapeKind::None; }, 7.5, 0},
        {"unknown kind keeps the previous value", [](SealDocument &d) { d.shapeKind = 9; }, 7.5, 0},
    };
    for (const Case &c : cases) {
        SealDocument doc = withKind(ShapeKind::Circle);
        c.setup(doc);
        EXPECT_NEAR(getradius(doc), c.radius, c.tol) << c.name;
    }
}

TEST(Getradius, PolylineSamplesFromOneStepPastTheStart)
{
    SealDocument doc = withKind(ShapeKind::Polyline);
    // The nearest point of this segment is its start, which is not sampled; the first sample
    // lies 0.01 mm along it.
    doc.outlineNodes[1] = {0, -3, 10, -3};
    doc.outlineNodeCount = 1;
    EXPECT_NEAR(getradius(doc), std::sqrt(9 + 1e-4), 1e-12);

    // A segment shorter than one step is still sampled once, beyond its end.
    doc.outlineNodes[1] = {0, -1, 0.005, -1};
    EXPECT_NEAR(getradius(doc), std::sqrt(1 + 1e-4), 1e-12);
}

TEST(Getradius, SkipsZeroLengthAndDamagedSegments)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    SealDocument doc = withKind(ShapeKind::Polyline);
    doc.outlineNodes[1] = {0, 1, 0, 1}; // zero length, close to the centre
    doc.outlineNodes[2] = {-5, -4, 5, -4};
    doc.outlineNodes[3] = {nan, 0, 1, 0};
    doc.outlineNodes[4] = {0, 0.5, inf, 0.5};
    doc.outlineNodeCount = 4;
    EXPECT_NEAR(getradius(doc), 4, 1e-9);

    doc.outlineNodeCount = 1; // nothing left to measure
    EXPECT_EQ(getradius(doc), 0);
    doc.outlineNodeCount = 0;
    EXPECT_EQ(getradius(doc), 0);
    doc.outlineNodeCount = -5;
    EXPECT_EQ(getradius(doc), 0);
}

TEST(Getradius, HugeSegmentsFromDamagedFilesFinish)
{
    // Forty sides 20 m long, two million points each 0.01 mm apart: sampled more coarsely,
    // within the bound for the whole outline (each side may round up by a point).
    constexpr int Sides = 40;
    SealDocument doc = withKind(ShapeKind::Polyline);
    for (size_t k = 1; k <= Sides; ++k)
        doc.outlineNodes[k] = {-1e4, 2.0 + double(k), 1e4, 2.0 + double(k)};
    doc.outlineNodeCount = Sides;
    int64_t samples = 0;
    EXPECT_NEAR(getradius(doc, doc.outlineNodeCount, &samples), 3, 0.01);
    ASSERT_GT(samples, Sides);
    ASSERT_LE(samples, MaxRadiusSamples + 2 * Sides);

    doc.outlineNodes[1] = {-1e12, 3, 1e12, 3};
    doc.outlineNodes[2] = {1e300, 1e300, 1e300, -1e300};
    doc.outlineNodeCount = 2;
    EXPECT_NEAR(getradius(doc), 3, 1e-6);

    // Every entry of the table filled, with a count beyond it.
    for (size_t k = 1; k < doc.outlineNodes.size(); ++k)
        doc.outlineNodes[k] = {-1e9, 2, 1e9, 2};
    doc.outlineNodeCount = std::numeric_limits<int32_t>::max();
    const double r = getradius(doc, doc.outlineNodeCount, &samples);
    EXPECT_GE(r, 2); // sampled coarsely: the nearest sample lies within one step of the middle
    EXPECT_LT(r, 2e4);
    EXPECT_LE(samples, MaxRadiusSamples + 2 * MaxOutlineNodeCount);
}

namespace {

// A closed polygon through the given corners, as segments 1..n.
int polygon(OutlineTable &t, const std::vector<PointMm> &p)
{
    const int n = int(p.size());
    for (int i = 0; i < n; ++i)
        t[size_t(i + 1)] = {p[size_t(i)].x, p[size_t(i)].y, p[size_t((i + 1) % n)].x, p[size_t((i + 1) % n)].y};
    return n;
}

} // namespace

// How far the rings of a polyline can go in: the largest circle inside it, wherever it lies.
TEST(InscribedRadius, LargestCircleInsideWhereverTheCentreIs)
{
    const double inf = std::numeric_limits<double>::infinity();
    const AreaMm everywhere{-inf, -inf, inf, inf};
    auto inscribedRadius = [&](const OutlineTable &t, int32_t n) { return inscribedCircle(t, n, everywhere).radiusMm; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *name;
        std::initializer_list<PointMm> corners;
        double radius;
    } cases[] = {
        {"centred rectangle", {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}, 5},
        {"square off the centre", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5},
        {"drawn the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 5},
        // The square of the outline editor with segment 2 starting at x = -5: its slanted side
        // passes 1.16 mm from the seal's centre, the circle of radius 256 / (√425 + 29) fits.
        {"slanted side near the centre", {{-8, -8}, {-5, -8}, {8, 8}, {-8, 8}}, 256 / (std::sqrt(425.0) + 29)},
        // Arms 4 wide: the circle in the bend touches both outer sides and the inner corner.
        {"L shape", {{0, 0}, {20, 0}, {20, 4}, {4, 4}, {4, 20}, {0, 20}}, 4 * std::sqrt(2.0) / (1 + std::sqrt(2.0))},
        {"flat", {{0, 0}, {10, 0}, {0, 0}}, 0},
        {"damaged", {{0, 0}, {nan, 0}, {0, 10}}, 0},
    };
    for (const auto &c : cases) {
        OutlineTable t{};
        const int n = polygon(t, c.corners);
        EXPECT_NEAR(inscribedRadius(t, n), c.radius, 0.002) << c.name;
    }

    // An open chain is closed from its last end to its first start.
    OutlineTable open{};
    open[1] = {0, 0, 10, 0};
    open[2] = {10, 0, 10, 10};
    open[3] = {10, 10, 0, 10};
    EXPECT_NEAR(inscribedRadius(open, 3), 5, 0.002);
    EXPECT_EQ(inscribedRadius(open, 0), 0.0);
}

// The circle's centre is looked for only where the picture can show it, and the work is bounded
// however far out or however thin the outline is.
TEST(InscribedRadius, SearchedOnlyWhereItCanBeSeenWithBoundedWork)
{
    // A strip 100 mm wide running 1 m to the right: a circle of 50 fits far out of sight, one
    // of 10 in the corner of the seen square.
    OutlineTable t{};
    int32_t count = 0;
    buildRectangle(t, count, 500, 50);
    for (size_t i = 1; i <= 4; ++i) {
        t[i].x1Mm += 500, t[i].y1Mm += 50;
        t[i].x2Mm += 500, t[i].y2Mm += 50;
    }
    EXPECT_NEAR(inscribedCircle(t, 4, {-1000, -1000, 2000, 2000}).radiusMm, 50, 0.002);
    EXPECT_NEAR(inscribedCircle(t, 4, {-10, -10, 10, 10}).radiusMm, 10, 0.002);
    EXPECT_EQ(inscribedCircle(t, 4, {-10, -10, -5, -5}).radiusMm, 0.0);

    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *name;
        std::initializer_list<PointMm> corners;
        AreaMm seen;
    } cases[] = {
        // Once 10^16 first cells: the outline is 10^16 times longer than it is thick.
        {"sliver", {{0, 0}, {1e7, 0}, {1e7, 1e-9}}, {-inf, -inf, inf, inf}},
        // 996 nodes ten kilometres out, each side almost a diameter passing 5 mm from the centre.
        {"far polyline", {}, {-40, -40, 40, 40}},
    };
    for (const auto &c : cases) {
        OutlineTable u{};
        int n = polygon(u, c.corners);
        if (n == 0) {
            std::vector<PointMm> far;
            for (int i = 0; i < MaxOutlineNodeCount; ++i) {
                const double angle = i * (std::numbers::pi + 1e-6);
                far.push_back({1e7 * std::cos(angle), 1e7 * std::sin(angle)});
            }
            n = polygon(u, far);
        }
        const InscribedCircle room = inscribedCircle(u, n, c.seen);
        EXPECT_GE(room.radiusMm, 0) << c.name;
        EXPECT_GT(room.segmentChecks, 0) << c.name;
        // The last cell looked at splits into four.
        EXPECT_LE(room.segmentChecks, MaxInscribedSegmentChecks + 4 * (n + 1)) << c.name;
    }
}
