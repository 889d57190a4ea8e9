#include "geometry/contour.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using namespace velunor;

namespace {

struct Contour {
    OutlineTable nodes{};
    int32_t count = 0;
};

// A chain through the given points, segment k from point k - 1 to point k.
Contour polyline(std::initializer_list<PointMm> points)
{
    Contour c;
    const std::vector<PointMm> p(points);
    for (size_t k = 1; k < p.size(); ++k)
        c.nodes[k] = {p[k - 1].x, p[k - 1].y, p[k].x, p[k].y};
    c.count = int32_t(p.size() - 1);
    return c;
}

Contour square5()
{
    Contour c;
    buildRectangle(c.nodes, c.count, 5, 5);
    return c;
}

void expectSegments(const OutlineTable &result, const std::vector<OutlineNode> &expected, double tol = 1e-12)
{
    for (size_t k = 0; k < expected.size(); ++k) {
        const OutlineNode &a = result[k + 1], &e = expected[k];
        EXPECT_NEAR(a.x1Mm, e.x1Mm, tol) << "x1 of segment " << k + 1;
        EXPECT_NEAR(a.y1Mm, e.y1Mm, tol) << "y1 of segment " << k + 1;
        EXPECT_NEAR(a.x2Mm, e.x2Mm, tol) << "x2 of segment " << k + 1;
        EXPECT_NEAR(a.y2Mm, e.y2Mm, tol) << "y2 of segment " << k + 1;
    }
}

void expectFinite(const OutlineTable &result, int32_t count)
{
    for (int32_t k = 1; k <= count; ++k) {
        const OutlineNode &s = result[size_t(k)];
        EXPECT_TRUE(std::isfinite(s.x1Mm) && std::isfinite(s.y1Mm) && std::isfinite(s.x2Mm) && std::isfinite(s.y2Mm))
            << "segment " << k;
    }
}

} // namespace

TEST(Getline, SquareMitredAndSeparate)
{
    struct Case {
        bool separate;
        double d;
        std::vector<OutlineNode> expected;
    };
    const Case cases[] = {
        {false, 1, {{-4, -4, 4, -4}, {4, -4, 4, 4}, {4, 4, -4, 4}, {-4, 4, -4, -4}}},
        {true, 1, {{-5, -4, 5, -4}, {4, -5, 4, 5}, {5, 4, -5, 4}, {-4, 5, -4, -5}}},
        {false, -1, {{-6, -6, 6, -6}, {6, -6, 6, 6}, {6, 6, -6, 6}, {-6, 6, -6, -6}}},
        {true, -1, {{-5, -6, 5, -6}, {6, -5, 6, 5}, {5, 6, -5, 6}, {-6, 5, -6, -5}}},
        {false, 0, {{-5, -5, 5, -5}, {5, -5, 5, 5}, {5, 5, -5, 5}, {-5, 5, -5, -5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.separate ? "separate" : "mitred") << " by " << c.d);
        const Contour src = square5();
        OutlineTable result{};
        getline(src.nodes, src.count, c.separate, c.d, result);
        expectSegments(result, c.expected);
    }
}

TEST(Getline, ResultMayBeTheSource)
{
    Contour c = square5();
    getline(c.nodes, c.count, false, 1, c.nodes);
    expectSegments(c.nodes, {{-4, -4, 4, -4}, {4, -4, 4, 4}, {4, 4, -4, 4}, {-4, 4, -4, -4}});
    // Applying it again continues from the moved contour.
    getline(c.nodes, c.count, false, 1, c.nodes);
    expectSegments(c.nodes, {{-3, -3, 3, -3}, {3, -3, 3, 3}, {3, 3, -3, 3}, {-3, 3, -3, -3}});
}

TEST(Getline, LeavesEntriesBeyondTheWrapSlotsAlone)
{
    const Contour src = square5();
    OutlineTable result{};
    const OutlineNode marker{7, 7, 7, 7};
    result[6] = marker;
    getline(src.nodes, src.count, false, 1, result);
    EXPECT_EQ(result[6], marker);
}

TEST(Getline, CollinearJointFallsBackToTheCommonPoint)
{
    // The top edge is split in two: the two moved halves meet at the moved split point.
    const Contour src = polyline({{-5, -5}, {0, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}});
    OutlineTable result{};
    getline(src.nodes, src.count, false, 1, result);
    expectSegments(result, {{-4, -4, 0, -4}, {0, -4, 4, -4}, {4, -4, 4, 4}, {4, 4, -4, 4}, {-4, 4, -4, -4}});
}

TEST(Getline, NearlyCollinearJointStaysNearTheContour)
{
    // A point a third of the way along a slanted edge lies off the line by rounding only;
    // the corner there must stay next to the moved edge instead of flying off.
    const PointMm a{-3.7, -5.1}, b{6.3, 2.9}, c{0.3, 9.7};
    const PointMm m{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3};
    const Contour src = polyline({a, m, b, c, a});
    OutlineTable result{};
    getline(src.nodes, src.count, false, 0.7, result);
    expectFinite(result, src.count);
    const PointMm moved = getp(m.x, m.y, b.x, b.y, 0.7);
    EXPECT_NEAR(result[1].x2Mm, moved.x, 1e-6);
    EXPECT_NEAR(result[1].y2Mm, moved.y, 1e-6);
    EXPECT_NEAR(result[2].x1Mm, moved.x, 1e-6);
    EXPECT_NEAR(result[2].y1Mm, moved.y, 1e-6);
}

TEST(Getline, ZeroLengthSegmentIsNotMitred)
{
    // Two clicks on the same spot leave a zero-length segment at the top right corner.
    const Contour src = polyline({{-5, -5}, {5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}});
    OutlineTable result{};
    getline(src.nodes, src.count, false, 1, result);
    expectFinite(result, src.count);
    expectSegments(result, {{-4, -4, 5, -4}, {5, -5, 5, -5}, {4, -5, 4, 4}, {4, 4, -4, 4}, {-4, 4, -4, -4}});
}

TEST(Getline, UnclosedPolylineHasNoMitreAtTheGap)
{
    const Contour src = polyline({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -4}});
    OutlineTable result{};
    getline(src.nodes, src.count, false, 1, result);
    // Mitred where the chain is joined, a step between the last and the first segment.
    expectSegments(result, {{-5, -4, 4, -4}, {4, -4, 4, 4}, {4, 4, -4, 4}, {-4, 4, -4, -4}});
    EXPECT_NE(result[4].x2Mm, result[1].x1Mm);
}

TEST(Getline, ReversalJointFallsBack)
{
    // A spike that turns back on itself: the moved lines are parallel, no mitre exists.
    const Contour src = polyline({{-5, -5}, {5, -5}, {-5, -5}});
    OutlineTable result{};
    getline(src.nodes, src.count, false, 1, result);
    expectFinite(result, src.count);
}

TEST(Getline, SharpCornerMitreIsUnlimited)
{
    // A thin triangle: the mitre at the sharp tip moves far along the bisector.
    const Contour src = polyline({{-10, -1}, {10, 0}, {-10, 1}, {-10, -1}});
    OutlineTable result{};
    getline(src.nodes, src.count, false, 0.5, result);
    expectFinite(result, src.count);
    EXPECT_NEAR(result[1].y2Mm, 0, 1e-9);
    EXPECT_LT(result[1].x2Mm, 10 - 9); // 0.5 / sin(atan(1/20)) ≈ 10 mm back from the tip
    EXPECT_EQ(result[1].x2Mm, result[2].x1Mm);
}

TEST(Getline, CountsOutsideTheTableAreHarmless)
{
    Contour src = square5();
    OutlineTable result{};
    getline(src.nodes, 0, false, 1, result);
    EXPECT_EQ(result, OutlineTable{});
    getline(src.nodes, -3, false, 1, result);
    EXPECT_EQ(result, OutlineTable{});
    getline(src.nodes, 1000000, false, 1, result); // clamped to the table, no overrun
    expectFinite(result, 4);
}

TEST(Getline, NonFiniteCoordinatesDoNotSpreadThroughMitres)
{
    // A damaged segment cannot be mitred; its neighbours keep finite ends.
    Contour src = square5();
    src.nodes[3] = {std::nan(""), 5, -5, 5};
    OutlineTable result{};
    getline(src.nodes, src.count, false, 1, result);
    EXPECT_TRUE(std::isfinite(result[1].x1Mm) && std::isfinite(result[1].x2Mm));
    EXPECT_TRUE(std::isfinite(result[4].x1Mm) && std::isfinite(result[4].x2Mm));
}
