/*
 * Tests for the outline builders and the joining check. buildRectangle and buildRegularPolygon
 * fill an OutlineTable from index 1 and report the segment count in their second argument. Entry 0
 * and the entry just after the last segment stay zeroed. segmentsJoined decides whether one
 * segment's end meets the next one's start. The polygon test checks four things: both numberings
 * give the same vertices in a rotated order, each segment chains to the next, every vertex lies on
 * the circle, and each segment turns one equal step clockwise.
 */
#include "geometry/contour.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velunor;

namespace {

// Gives the first point of a segment, so that vertices can be compared as points.
PointMm start(const OutlineNode &s)
{
    return {s.x1Mm, s.y1Mm};
}

void expectNear(PointMm actual, PointMm expected, double tol, const char *what)
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

} // namespace

TEST(Shapes, RectangleSegmentsStartAtTheTopLeftAndRunClockwise)
{
    OutlineTable nodes{};
    int32_t count = 0;
    // The two sizes act as half-extents, so 10 and 5 give corners at ±10 and ±5 around the origin.
    buildRectangle(nodes, count, 10, 5);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(nodes[1], (OutlineNode{-10, -5, 10, -5}));
    EXPECT_EQ(nodes[2], (OutlineNode{10, -5, 10, 5}));
    EXPECT_EQ(nodes[3], (OutlineNode{10, 5, -10, 5}));
    EXPECT_EQ(nodes[4], (OutlineNode{-10, 5, -10, -5}));
    // The table is numbered from 1; the slots on either side of the four segments must stay empty.
    EXPECT_EQ(nodes[0], OutlineNode{});
    EXPECT_EQ(nodes[5], OutlineNode{});
}

TEST(Shapes, RegularPolygonNumberings)
{
    const double r = 19;
    for (int32_t n : {3, 4, 5, 6, 7, 100}) {
        SCOPED_TRACE(testing::Message() << n << " corners");
        OutlineTable typed{}, clicked{};
        int32_t typedCount = 0, clickedCount = 0;
        buildRegularPolygon(typed, typedCount, n, r, PolygonNumbering::Typed);
        buildRegularPolygon(clicked, clickedCount, n, r, PolygonNumbering::Clicked);
        ASSERT_EQ(typedCount, n);
        ASSERT_EQ(clickedCount, n);

        // The top vertex starts segment 1 when typed, segment n div 2 + 1 after a click.
        expectNear(start(typed[1]), {0, -r}, 1e-12, "typed top vertex");
        expectNear(start(clicked[size_t(n / 2 + 1)]), {0, -r}, 1e-12, "clicked top vertex");

        // The same polygon, numbered from another vertex.
        for (int32_t k = 1; k <= n; ++k) {
            // Maps a clicked index to the typed index of the same vertex; adding n keeps the left
            // side of % non-negative. For n = 5, n / 2 = 2. Clicked k = 3 gives (3 - 1 - 2 + 5) %
            // 5 + 1 = 1, the top vertex, and clicked k = 1 gives typed 4.
            const int32_t t = (k - 1 - n / 2 + n) % n + 1;
            expectNear(start(clicked[size_t(k)]), start(typed[size_t(t)]), 1e-12, "same vertices");
        }

        const double step = 2 * std::numbers::pi / n;
        for (const OutlineTable *table : {&typed, &clicked}) {
            for (int32_t k = 1; k <= n; ++k) {
                const OutlineNode &s = (*table)[size_t(k)];
                // k % n + 1 wraps the last segment round to segment 1, so the closing edge is
                // checked as well.
                const OutlineNode &next = (*table)[size_t(k % n + 1)];
                EXPECT_TRUE(segmentsJoined(s, next)) << "segment " << k << " to the next";
                EXPECT_NEAR(std::hypot(s.x1Mm, s.y1Mm), r, 1e-12);
                // Clockwise on screen (y down): each vertex lies one step further round.
                const double turn =
                    std::remainder(std::atan2(s.y2Mm, s.x2Mm) - std::atan2(s.y1Mm, s.x1Mm), 2 * std::numbers::pi);
                // std::remainder folds the angle difference into [-π, π], so a step that crosses
                // the ±π seam is measured correctly. For n = 4 each step is π/2.
                EXPECT_NEAR(turn, step, 1e-12) << "segment " << k;
            }
            EXPECT_EQ((*table)[0], OutlineNode{});
            EXPECT_EQ((*table)[size_t(n + 1)], OutlineNode{});
        }
    }
}

TEST(Shapes, RegularPolygonCornersStayInRange)
{
    OutlineTable nodes{};
    int32_t count = 0;
    // Corner counts are kept in the range 3 to 100: 2 becomes 3 and 100000 becomes 100.
    buildRegularPolygon(nodes, count, 2, 10, PolygonNumbering::Typed);
    EXPECT_EQ(count, 3);
    buildRegularPolygon(nodes, count, 100000, 10, PolygonNumbering::Clicked);
    EXPECT_EQ(count, 100);
}

TEST(Shapes, SegmentsJoinedWithinSumOfDifferences)
{
    const OutlineNode a{0, 0, 1, 1};
    struct Case {
        OutlineNode b;
        bool joined;
    };
    // The tolerance applies to |dx| + |dy| against 1e-4, not to each axis separately, and only the
    // first segment's end is compared with the second one's start.
    const Case cases[] = {
        {{1, 1, 5, 5}, true},
        {{1.00004, 1.00004, 5, 5}, true},  // 0.8e-4 in sum
        {{1.00006, 1.00006, 5, 5}, false}, // 1.2e-4 in sum, though each is below 1e-4
        {{0.99995, 1, 5, 5}, true},
        {{1, 1.0002, 5, 5}, false},
        {{0, 0, 1, 1}, false}, // start meets start: not a chain
    };
    for (const Case &c : cases)
        EXPECT_EQ(segmentsJoined(a, c.b), c.joined) << c.b.x1Mm << ", " << c.b.y1Mm;
}
