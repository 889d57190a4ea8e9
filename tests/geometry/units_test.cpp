/*
 * Tests the conversions between millimetres and pixels. mmtop gives sizePx · mm / sealSizeMm,
 * rounded half to even and saturated to the int32 range. ptomm is the unrounded inverse; its cases
 * match a 150-pixel field. mmToPixel adds a centre and clamps the result to PixelLimit. The test
 * also checks roundHalfEven against the library's nearbyint across every rounding mode.
 */
#include "geometry/units.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace velunor;

// Halves go to the even neighbour: 100 · 1 / 40 = 2.5 gives 2, 7.5 gives 8, and 12.5 gives 12. The
// negative cases mirror them.
TEST(Units, MmtopRoundsHalvesToEven)
{
    struct Case {
        int32_t sizePx;
        double mm;
        int32_t sealSizeMm;
        int32_t px;
    };
    const Case cases[] = {
        {100, 1.0, 40, 2},   // 2.5
        {100, 3.0, 40, 8},   // 7.5
        {100, 5.0, 40, 12},  // 12.5
        {100, -1.0, 40, -2}, // -2.5: symmetric
        {100, -3.0, 40, -8}, // -7.5
        {100, 1.1, 40, 3},   // 2.75
        {150, 20.0, 40, 75}, {150, -20.0, 40, -75},  {150, 0.0, 40, 0},
        {150, 0.5, 1, 75},                                                  // sealSizeMm 1: the whole field is 1 mm
        {150, -0.5, 1, -75}, {150, 1.0 / 150, 1, 1}, {150, 100.0, 200, 75}, // sealSizeMm 200
        {150, 2.0, 200, 2},                                                 // 1.5
        {150, 6.0, 200, 4},                                                 // 4.5
        {151, 20.0, 40, 76},                                                // 75.5
    };
    for (const Case &c : cases)
        EXPECT_EQ(mmtop(c.sizePx, c.mm, c.sealSizeMm), c.px)
            << "mmtop(" << c.sizePx << ", " << c.mm << ") with sealSizeMm " << c.sealSizeMm;
}

TEST(Units, MmtopIgnoresTheCurrentRoundingMode)
{
    const int previous = std::fegetround();
    std::fesetround(FE_UPWARD);
    const int32_t up = mmtop(100, 1.0, 40);
    // Reading the mode straight after the call shows that mmtop left the caller's upward mode in
    // place.
    const int mode = std::fegetround();
    std::fesetround(FE_DOWNWARD);
    const int32_t down = mmtop(100, -3.0, 40);
    // Restored before the expectations run, so a failure cannot leave later tests in an odd
    // rounding mode.
    std::fesetround(previous);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, -8);
    EXPECT_EQ(mode, FE_UPWARD) << "the caller's rounding mode must be restored";
}

// The zero-size cases match plain double division: 150 · 1 / 0 is infinite and saturates to
// INT32_MAX, while 0 / 0 is NaN and gives 0, like the NaN case above.
TEST(Units, MmtopSaturatesValuesFromDamagedFiles)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(mmtop(150, 1e300, 40), INT32_MAX);
    EXPECT_EQ(mmtop(150, -1e300, 40), INT32_MIN);
    EXPECT_EQ(mmtop(150, inf, 40), INT32_MAX);
    EXPECT_EQ(mmtop(150, std::nan(""), 40), 0);
    EXPECT_EQ(mmtop(150, 1.0, 0), INT32_MAX);
    EXPECT_EQ(mmtop(150, 0.0, 0), 0);
}

TEST(Units, PtommIsUnrounded)
{
    struct Case {
        int32_t px;
        int32_t sealSizeMm;
        double mm;
    };
    const Case cases[] = {
        {75, 40, 20.0},    {-75, 40, -20.0},  {0, 40, 0.0},  {1, 40, 40.0 / 150},
        {1, 1, 1.0 / 150}, {1, 200, 4.0 / 3}, {3, 200, 4.0}, {-150, 200, -200.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ptomm(c.px, c.sealSizeMm), c.mm) << "ptomm(" << c.px << ") with sealSizeMm " << c.sealSizeMm;
}

// For seal 7 and px 1: ptomm gives 7/150 mm, and 150 · (7/150) / 7 lands within rounding distance
// of 1. Round-to-nearest absorbs the floating error.
TEST(Units, ThumbnailRoundTrip)
{
    // Every thumbnail pixel survives the trip to millimetres and back, at any field size.
    for (int32_t seal : {1, 7, 40, 200})
        for (int32_t px = -75; px <= 75; ++px)
            ASSERT_EQ(mmtop(ThumbnailSide, ptomm(px, seal), seal), px) << "seal " << seal;
}

TEST(PixelCoordinates, StayWithinTheLimitWhenACentreIsAdded)
{
    // With centre 500, field 1000 and seal 40: 1 mm is 1000 · 1 / 40 = 25 pixels, plus 500 gives
    // 525. Huge values clamp to ±PixelLimit even after the centre is added.
    EXPECT_EQ(mmToPixel(500, 1000, 1e300, 40), PixelLimit);
    EXPECT_EQ(mmToPixel(500, 1000, -1e300, 40), -PixelLimit);
    EXPECT_EQ(mmToPixel(500, 1000, 1.0, 40), 525);
    EXPECT_EQ(clampPixel(int64_t(INT32_MAX) + 70), PixelLimit);
}

namespace {

// The rounding the program used before it was made inline: the library's nearbyint with the
// mode set to nearest for the call. The inline routine must agree with it everywhere.
int32_t referenceRound(long double v)
{
    // Saves the caller's mode so the reference can force round-to-nearest just for its own call.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(v);
    std::fesetround(previous);
    if (std::isnan(r))
        return 0;
    // The limits are compared in long double. So 2147483647.5, which nearbyintl rounds to the even
    // 2147483648, saturates instead of overflowing the cast.
    if (r >= 2147483647.0L)
        return INT32_MAX;
    if (r <= -2147483648.0L)
        return INT32_MIN;
    return int32_t(r);
}

} // namespace

TEST(Units, RoundHalfEvenMatchesTheLibraryInEveryModeOnHalvesEdgesAndRandomValues)
{
    // The fixed values cover ties on both signs, both zeros, values a hair below one half, both
    // int32 edges and their ties, values far out of range, both infinities and NaN.
    std::vector<long double> values = {0.5L,
                                       1.5L,
                                       2.5L,
                                       -0.5L,
                                       -1.5L,
                                       -2.5L,
                                       0.0L,
                                       -0.0L,
                                       0.49999999999999999995L,
                                       -0.49999999999999999995L,
                                       2147483646.5L,
                                       2147483646.51L,
                                       2147483647.0L,
                                       2147483647.5L,
                                       -2147483647.5L,
                                       -2147483648.0L,
                                       -2147483648.5L,
                                       4294967296.5L,
                                       1e300L,
                                       -1e300L,
                                       0x1p62L,
                                       std::numeric_limits<long double>::infinity(),
                                       -std::numeric_limits<long double>::infinity(),
                                       std::nanl("")};
    // A fixed seed makes the random values the same on every run.
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> wide(-5e6, 5e6);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(wide(random));
        // floor plus 0.5 gives an exact tie, where half-to-even matters.
        values.push_back(std::floor(wide(random)) + 0.5L);                   // exact halves
        // The multiplier adds low bits that only an extended long double can hold.
        values.push_back((long double)wide(random) * 1.000000000000000001L); // extended bits
        // A random int64 scaled by 2^0 to 2^-69 gives values from near zero up to 2^63. These have
        // many fraction bits, and the largest ones must saturate.
        values.push_back(std::ldexp((long double)int64_t(random()), -int(random() % 70)));
    }
    const int previous = std::fegetround();
    // roundHalfEven must agree in every mode, because its result may not depend on the caller's
    // mode.
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        int differing = 0;
        // Every mismatch is counted, but only the first four are reported, so a broken build does
        // not flood the log.
        for (long double v : values)
            if (roundHalfEven(v) != referenceRound(v) && ++differing < 5)
                ADD_FAILURE() << "mode " << mode << ": " << double(v) << " gives " << roundHalfEven(v);
        EXPECT_EQ(differing, 0) << "mode " << mode;
    }
    std::fesetround(previous);
}
