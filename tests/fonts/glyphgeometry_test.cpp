#include "render/glyphgeometry.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace velunor;

namespace {
constexpr long double Pi = std::numbers::pi_v<long double>;
}

TEST(GlyphGeometry, AlignmentOffsets)
{
    const struct {
        int position;
        long double theta;
        int32_t w, h;
        PixelOffset expected;
    } cases[] = {
        // Upright: bottom middle, top middle, centre.
        {0, 0, 10, 20, {-5, -20}},
        {1, 0, 10, 20, {-5, 0}},
        {2, 0, 10, 20, {-5, -10}},
        // Reading upwards: the glyph's top points left.
        {0, Pi / 2, 10, 20, {-20, 5}},
        {1, Pi / 2, 10, 20, {0, 5}},
        {2, Pi / 2, 10, 20, {-10, 5}},
        // Upside down: the top points down.
        {0, Pi, 10, 20, {5, 20}},
        {1, Pi, 10, 20, {5, 0}},
        // Any other position: the anchor is the reference point.
        {3, 0, 10, 20, {0, 0}},
        {255, 1.0, 10, 20, {0, 0}},
        // Halves round to even.
        {1, 0, 5, 20, {-2, 0}},
        {1, 0, 7, 20, {-4, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(glyphAlignmentOffset(c.position, c.theta, c.w, c.h), c.expected)
            << "position " << c.position << " theta " << double(c.theta) << " w " << c.w;
    }
}

TEST(GlyphGeometry, EscapementAndNudge)
{
    const struct {
        long double theta;
        int32_t escapement;
        int32_t drawn;
    } cases[] = {
        {0, 0, -1},
        {Pi / 2, 900, 899},
        {0.05L * Pi / 180, 0, -1}, // 0.5 tenths round to the even 0
        {0.15L * Pi / 180, 2, 2},  // 1.5 tenths round to 2
        {Pi, 1800, 1799},
        {-Pi / 2, -900, -901},
        {0.1L, 57, 57},
        {2 * Pi, 3600, 3599},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(glyphEscapement(c.theta), c.escapement) << double(c.theta);
        EXPECT_EQ(nudgedEscapement(glyphEscapement(c.theta)), c.drawn) << double(c.theta);
    }
}

TEST(GlyphGeometry, DriftMovesAlongTheGlyphsUpwardDirection)
{
    EXPECT_EQ(driftCompensation(0, 20, 0.05), (PixelOffset{0, -1}));
    EXPECT_EQ(driftCompensation(Pi / 2, 20, 0.05), (PixelOffset{-1, 0}));
    EXPECT_EQ(driftCompensation(Pi, 40, 0.05), (PixelOffset{0, 2}));
    EXPECT_EQ(driftCompensation(0, 20, 0.0), (PixelOffset{0, 0}));
}

TEST(GlyphGeometry, CellSizes)
{
    const struct {
        int32_t sizePx, sealMm;
        double sizeMm;
        int32_t tw, th, widthPercent, heightPercent;
        GlyphCellSize expected;
    } cases[] = {
        {400, 40, 2.0, 500, 1000, 100, 100, {20, 10, 10, 20}},
        {400, 40, 2.0, 500, 1000, 50, 100, {20, 10, 5, 20}},  // width halves, height stays
        {400, 40, 2.0, 500, 1000, 100, 50, {20, 10, 10, 10}}, // height halves, width stays
        {400, 40, 2.0, 750, 1000, 33, 100, {20, 15, 4, 20}},  // 4.95 truncates to 4
        {100, 40, 1.0, 1000, 1000, 100, 100, {2, 2, 2, 2}},   // 2.5 rounds to even 2
        {140, 40, 1.0, 1000, 1000, 100, 100, {4, 4, 4, 4}},   // 3.5 rounds to even 4
        {400, 40, 0.00001, 500, 1000, 100, 100, {0, 0, 0, 0}},
        {400, 0, 2.0, 500, 1000, 100, 100, {0, 0, 0, 0}}, // no design field: nothing
        {400, 40, 2.0, 500, 0, 100, 100, {20, 0, 0, 20}}, // no extent: no width
    };
    for (const auto &c : cases) {
        const GlyphCellSize s =
            glyphCellSize(c.sizePx, c.sealMm, c.sizeMm, c.tw, c.th, c.widthPercent, c.heightPercent);
        EXPECT_EQ(s.h0, c.expected.h0) << c.sizeMm;
        EXPECT_EQ(s.w0, c.expected.w0) << c.sizeMm;
        EXPECT_EQ(s.w, c.expected.w) << c.sizeMm << " " << c.widthPercent;
        EXPECT_EQ(s.h, c.expected.h) << c.sizeMm << " " << c.heightPercent;
    }
}

TEST(GlyphGeometry, HugePercentagesDoNotOverflow)
{
    const GlyphCellSize s = glyphCellSize(100000, 1, 1000.0, 1, 1, INT32_MAX, INT32_MAX);
    EXPECT_EQ(s.w, INT32_MAX);
    EXPECT_EQ(s.h, INT32_MAX);
}

TEST(GlyphGeometry, LayoutFlipsBottomText)
{
    GlyphPlacement p;
    p.x = 100;
    p.y = 100;
    p.sizePx = 400;
    const struct {
        int position;
        bool flip;
        int flippedPosition;
        int32_t xr, yr;
    } cases[] = {
        {0, false, 0, 95, 80},
        {0, true, 1, 105, 100}, // aligned as position 1, turned by half a turn
        {1, true, 0, 105, 120},
        {2, true, 2, 105, 110},
    };
    for (const auto &c : cases) {
        p.position = uint8_t(c.position);
        p.flip = c.flip;
        const GlyphLayout g = layoutGlyph(p, 40, 2.0, 500, 1000, 0.0);
        EXPECT_EQ(g.position, c.flippedPosition);
        EXPECT_EQ(g.escapement, c.flip ? 1800 : 0);
        EXPECT_EQ(g.xr, c.xr) << c.position << c.flip;
        EXPECT_EQ(g.yr, c.yr) << c.position << c.flip;
    }
}

TEST(GlyphGeometry, LayoutAppliesDrift)
{
    GlyphPlacement p;
    p.x = 100;
    p.y = 100;
    p.sizePx = 400;
    const GlyphLayout g = layoutGlyph(p, 40, 2.0, 500, 1000, 0.05);
    EXPECT_EQ(g.xr, 95);
    EXPECT_EQ(g.yr, 79); // a further pixel up
}

TEST(GlyphGeometry, OffsetsOfAHugeCellSaturateInsteadOfOverflowing)
{
    // A cell height of INT32_MIN (a damaged text size) rounds to INT32_MIN before the sign is
    // turned; the offset saturates at the other end instead.
    const long double theta = 0;
    EXPECT_EQ(glyphAlignmentOffset(0, theta, 0, INT32_MIN).dy, INT32_MAX);
    EXPECT_EQ(glyphAlignmentOffset(2, theta, 0, INT32_MIN).dy, 1 << 30);
    EXPECT_EQ(driftCompensation(theta, INT32_MIN, 1.0).dy, INT32_MAX);
    EXPECT_EQ(glyphAlignmentOffset(0, theta, 0, INT32_MAX).dy, -INT32_MAX);
}
