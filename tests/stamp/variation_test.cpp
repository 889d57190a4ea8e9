#include "stamp/variation.h"

#include <gtest/gtest.h>
#include <set>

using namespace velunor;

TEST(Variation, SameSeedSameTiltsOtherSeedOthers)
{
    const Variation a{10, 2, 42};
    const Variation b{10, 2, 43};
    int differing = 0;
    for (int page = 0; page < 50; ++page) {
        const PageJitter first = jitterFor(a, page);
        const PageJitter again = jitterFor(a, page);
        EXPECT_EQ(first.angleDeg, again.angleDeg);
        EXPECT_EQ(first.offsetMm, again.offsetMm);
        const PageJitter other = jitterFor(b, page);
        differing += other.angleDeg != first.angleDeg ? 1 : 0;
    }
    EXPECT_EQ(differing, 50);
}

TEST(Variation, StaysWithinItsBoundsAndUsesThem)
{
    const Variation v{7.5, 1.5, 2024};
    double minAngle = 0, maxAngle = 0, maxShift = 0;
    std::set<double> angles;
    for (int page = 0; page < 2000; ++page) {
        const PageJitter j = jitterFor(v, page);
        ASSERT_LE(std::abs(j.angleDeg), 7.5);
        ASSERT_LE(std::abs(j.offsetMm.x()), 1.5);
        ASSERT_LE(std::abs(j.offsetMm.y()), 1.5);
        minAngle = std::min(minAngle, j.angleDeg);
        maxAngle = std::max(maxAngle, j.angleDeg);
        maxShift = std::max(maxShift, std::abs(j.offsetMm.x()));
        angles.insert(j.angleDeg);
    }
    // Spread over the whole range, and no two pages alike.
    EXPECT_LT(minAngle, -7);
    EXPECT_GT(maxAngle, 7);
    EXPECT_GT(maxShift, 1.4);
    EXPECT_EQ(angles.size(), 2000u);
}

TEST(Variation, OffMeansNoneAndShiftAloneLeavesTheAngle)
{
    const PageJitter none = jitterFor(Variation{0, 0, 5}, 3);
    EXPECT_EQ(none.angleDeg, 0);
    EXPECT_EQ(none.offsetMm, QPointF());
    const PageJitter shifted = jitterFor(Variation{0, 2, 5}, 3);
    EXPECT_EQ(shifted.angleDeg, 0);
    EXPECT_NE(shifted.offsetMm, QPointF());
}

TEST(Variation, FilesOfAFolderGetTheirOwnSeeds)
{
    EXPECT_NE(seedForFile(7, QStringLiteral("a.pdf")), seedForFile(7, QStringLiteral("b.pdf")));
    EXPECT_EQ(seedForFile(7, QStringLiteral("a.pdf")), seedForFile(7, QStringLiteral("a.pdf")));
    EXPECT_NE(seedForFile(7, QStringLiteral("a.pdf")), seedForFile(8, QStringLiteral("a.pdf")));
}
