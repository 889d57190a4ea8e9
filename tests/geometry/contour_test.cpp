#include "geometry/contour.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velunor;

namespace {
constexpr double Pi = std::numbers::pi;
}

TEST(Contour, GetpPicksTheSideByDistanceFromTheCentre)
{
    struct Case {
        double x1, y1, x2, y2, d;
        PointMm expected;
    };
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        {0, -5, 10, -5, 1, {0, -4}},     {0, -5, 10, -5, -1, {0, -6}},
        {10, -5, 0, -5, 1, {10, -4}},                             // direction of the segment does not matter
        {10, -5, 0, -5, -1, {10, -6}},   {5, 0, 5, 3, 2, {3, 0}}, // right of the centre: inwards is to the left
        {-5, 0, -5, -3, 0.5, {-4.5, 0}}, {3, 3, 3, 3, 2, {3, 3}}, // zero length: the point itself
        {0, -5, 10, -5, 0, {0, -5}},                              // d = 0: the point itself
        {4, 0, 0, 4, 1, {4 - s, -s}},                             // diagonal
        {0, 0, 10, 0, 1, {0, -1}},                                // through the centre: equal distances give Q
        {0, 0, 10, 0, -1, {0, 1}},
    };
    for (const Case &c : cases) {
        const PointMm p = getp(c.x1, c.y1, c.x2, c.y2, c.d);
        EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " d " << c.d;
        EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " d " << c.d;
    }
}

TEST(Contour, GetsecBothSolutionOrders)
{
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        PointMm expected;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 3, -1, 3, 5, {3, 0}}, // horizontal with vertical: solve for x first
        {2, 0, 2, 1, 0, 5, 1, 5, {2, 5}},  // first line vertical: solve for y first
        {0, 0, 1, 1, 0, 2, 2, 0, {1, 1}},
        {-4, -4, 4, -4, 4, -5, 4, 5, {4, -4}},
        {1e-7, 0, 0, 3, -1, 1, 1, 1, {2e-7 / 3, 1}}, // |dx1| below 1e-6
        {0, 0, 2, 1, 0, 3, 3, 0, {2, 1}},
    };
    for (const Case &c : cases) {
        const PointMm p = getsec(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << "x of case " << (&c - cases);
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << "y of case " << (&c - cases);
    }
}

TEST(Contour, GetsecOfParallelLinesIsNotFinite)
{
    const PointMm p = getsec(0, 0, 1, 0, 0, 1, 1, 1);
    EXPECT_FALSE(std::isfinite(p.x) && std::isfinite(p.y));
    const PointMm q = getsec(0, 0, 0, 1, 1, 0, 1, 1);
    EXPECT_FALSE(std::isfinite(q.x) && std::isfinite(q.y));
}

TEST(Contour, GetaIsMinusTheChordDirection)
{
    struct Case {
        double x1, y1, x2, y2, angle;
    };
    const Case cases[] = {
        {1, 0, 0, 0, -Pi},
        {0, 0, 1, 0, -2 * Pi},
        {0, 1, 0, 0, -3 * Pi / 2},
        {0, 0, 0, 1, -5 * Pi / 2},
        {1, 1, 0, 0, -5 * Pi / 4},
        {0, 0, 1, 1, -9 * Pi / 4},
        {0, 0, -1, 1, -11 * Pi / 4},
        {0, 0, 1, -1, -7 * Pi / 4},
        {5, 5, 5, 5, -Pi},            // coincident points
        {0, 0, 1, 5e-7, -2 * Pi},     // |B| below 1e-6 counts as level
        {0, 0, 5e-7, 1, -5 * Pi / 2}, // |A| below 1e-6 counts as upright
    };
    for (const Case &c : cases) {
        const double a = geta(c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(a, c.angle, 1e-12) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_GT(a, -3 * Pi - 1e-12);
        EXPECT_LE(a, -Pi);
    }
}
