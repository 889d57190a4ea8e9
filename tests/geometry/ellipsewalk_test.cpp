#include "geometry/ellipsewalk.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace velunor;

TEST(EllipseWalk, AngleStepperFollowsTheLibraryRoundAWholeTurn)
{
    constexpr double step = 0.0001;
    AngleStepper angle(step);
    for (int k = 0; k <= 62832; ++k, angle.advance()) {
        if (k % 7919 != 0 && k != 15708 && k != 62832)
            continue;
        ASSERT_NEAR(angle.cos(), std::cos(k * step), 1e-9) << k;
        ASSERT_NEAR(angle.sin(), std::sin(k * step), 1e-9) << k;
    }
}

TEST(EllipseWalk, RoundContourStartsAtTheBottomAndRunsClockwise)
{
    std::vector<ContourSample> samples;
    const double length = sampleRoundContour(19, 12, 2, samples);
    ASSERT_GT(samples.size(), 100u);
    // The ellipse with semi-axes 17 and 10 mm: its perimeter, about 86.25 mm.
    EXPECT_NEAR(length, 86.25, 0.05);
    EXPECT_DOUBLE_EQ(samples[0].x, 0);
    EXPECT_DOUBLE_EQ(samples[0].y, 10);
    // A quarter of the way the walk is at the left end (y points down the picture).
    const ContourSample &quarter = samples[samples.size() / 4];
    EXPECT_NEAR(quarter.x, -17, 0.5);
    EXPECT_NEAR(quarter.y, 0, 1.5);
    // Samples about π·a·b / 20000 mm apart, every one on the ellipse.
    const double spacing = std::numbers::pi * 19 * 12 / 20000;
    for (size_t k = 1; k < samples.size(); k += 97) {
        const ContourSample &s = samples[k], &p = samples[k - 1];
        EXPECT_NEAR(std::hypot(s.x - p.x, s.y - p.y), spacing, spacing * 0.05) << k;
        EXPECT_NEAR(s.x * s.x / (17.0 * 17) + s.y * s.y / (10.0 * 10), 1.0, 1e-6) << k;
    }
}

TEST(EllipseWalk, ArcSamplesArePixelsApartAndWrapRound)
{
    std::vector<double> t;
    // 19 mm circle, 25 pixels a millimetre: 2π·19·25 ≈ 2985 pixels of arc, a sample at the
    // first walk step that reaches a whole pixel.
    const int64_t count = sampleEllipseArc(19, 19, 1000, 40, t);
    ASSERT_GT(count, 2985 / 1.3);
    ASSERT_LE(count, 2985);
    ASSERT_EQ(t.size(), size_t(count) + 3);
    EXPECT_EQ(t[1], 0.0);
    EXPECT_EQ(t[size_t(count) + 1], 0.0);
    EXPECT_EQ(t[0], t[size_t(count)]);
    EXPECT_EQ(t[size_t(count) + 2], t[2]);
    for (int64_t k = 3; k <= count; ++k) {
        const double pixels = (t[size_t(k)] - t[size_t(k - 1)]) * 19 * 25;
        ASSERT_GE(pixels, 1.0) << k;
        ASSERT_LT(pixels, 1.3) << k;
    }

    EXPECT_EQ(sampleEllipseArc(0, 0, 1000, 40, t), 0);
    EXPECT_EQ(sampleEllipseArc(std::nan(""), 5, 1000, 40, t), 0);
}
