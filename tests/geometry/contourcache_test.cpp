/*
 * Checks the contour cache: the same key returns the same shared entry, and any change to the key
 * gives a new one. Each cached sample list must equal the output of the direct sampling function,
 * and lookups from several threads must stay consistent. Each test first calls clearContourCache,
 * so any pointer equality comes only from that test's own calls.
 */
#include "geometry/contour.h"
#include "geometry/contourcache.h"
#include "geometry/sidesamples.h"

#include <gtest/gtest.h>
#include <thread>

using namespace velunor;

namespace {

// Compares with exact equality, not a tolerance, because a cached entry must hold the same numbers
// as sampling done directly.
bool sameSamples(const std::vector<ContourSample> &a, const std::vector<ContourSample> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].angle != b[i].angle || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

} // namespace

TEST(ContourCache, RoundContoursAreReusedForTheSameKeyAndResampledForAnother)
{
    clearContourCache();
    const auto first = roundTextContour(19, 19, 3.5);
    EXPECT_EQ(roundTextContour(19, 19, 3.5).get(), first.get());

    std::vector<ContourSample> direct;
    const double length = sampleRoundContour(19, 19, 3.5, direct);
    EXPECT_TRUE(sameSamples(first->samples, direct));
    EXPECT_EQ(first->length, length);

    // Any change of the outline or the offset is another contour.
    struct Key {
        double a, b, offset;
    };
    // Each of these keys differs from the first in only one of the three values, so no single part
    // of the key can be left out.
    for (const Key k : {Key{19, 19, 3.6}, Key{19, 18, 3.5}, Key{18, 19, 3.5}}) {
        const auto other = roundTextContour(k.a, k.b, k.offset);
        EXPECT_NE(other.get(), first.get());
        sampleRoundContour(k.a, k.b, k.offset, direct);
        EXPECT_TRUE(sameSamples(other->samples, direct));
    }
}

TEST(ContourCache, PolygonSidesAreKeyedByEveryCoordinate)
{
    clearContourCache();
    OutlineTable nodes{};
    int32_t count = 0;
    buildRectangle(nodes, count, 15, 10);
    // Entry 0 of the table is not a side, so the span covers entries 1 to count. The 15 by 10
    // rectangle gives sides of 30 and 20 mm, and 2·(30 + 20) = 100 mm of length.
    const std::span<const OutlineNode> sides(nodes.data() + 1, size_t(count));
    const auto rectangle = sidesTextContour(sides);
    EXPECT_NEAR(rectangle->length, 100.0, 1e-9);
    EXPECT_EQ(sidesTextContour(sides).get(), rectangle.get());

    std::vector<ContourSample> direct;
    for (const OutlineNode &side : sides)
        sampleSide(direct, side, false);
    EXPECT_TRUE(sameSamples(rectangle->samples, direct));

    // The span views the table itself, so this edit changes the sides passed on the next lookup.
    nodes[3].y2Mm += 0.5; // one corner dragged
    const auto moved = sidesTextContour(sides);
    EXPECT_NE(moved.get(), rectangle.get());
    direct.clear();
    for (const OutlineNode &side : sides)
        sampleSide(direct, side, false);
    EXPECT_TRUE(sameSamples(moved->samples, direct));
    EXPECT_FALSE(sameSamples(moved->samples, rectangle->samples));

    const auto forwards = sideTextContour(nodes[1], false);
    const auto backwards = sideTextContour(nodes[1], true);
    EXPECT_NE(forwards.get(), backwards.get());
    // The reversed walk ends where the forward walk starts.
    EXPECT_NEAR(forwards->samples.front().x, backwards->samples.back().x, 1e-9);
}

TEST(ContourCache, StrokeArcsAreKeyedByThePictureScaleToo)
{
    clearContourCache();
    const auto small = strokeEllipseArc(19, 12, 140, 40);
    const auto large = strokeEllipseArc(19, 12, 2800, 40);
    EXPECT_NE(small.get(), large.get());
    // A scale 20 times larger must give more than ten times as many samples, so the scale is part
    // of the key.
    EXPECT_GT(large->count, 10 * small->count);
    std::vector<double> direct;
    EXPECT_EQ(sampleEllipseArc(19, 12, 2800, 40, direct), large->count);
    EXPECT_EQ(direct, large->angles);
    EXPECT_EQ(strokeEllipseArc(19, 12, 2800, 40).get(), large.get());
}

TEST(ContourCache, ThreadsShareEntriesWhileOthersAreAdded)
{
    clearContourCache();
    const auto reference = roundTextContour(19, 19, 1);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                if (roundTextContour(19, 19, 1)->samples.size() != reference->samples.size())
                    ++mismatches;
                // The offset differs for every thread and iteration, so the cache gains new
                // entries while other threads read the fixed key.
                roundTextContour(19, 19, 1 + 0.01 * (t * 40 + i)); // new entries, some evictions
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}
