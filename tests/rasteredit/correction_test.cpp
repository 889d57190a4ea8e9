#include "raster/correction.h"
#include "rasterfixture.h"

#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// A vertical stroke two pixels wide at columns 5 and 6 of a 16 × 9 raster.
QImage strokeRaster(uint16_t colour = Black555)
{
    QImage image = whiteRaster(16, 9);
    for (int y = 0; y < 9; ++y) {
        setPixel(image, 5, y, colour);
        setPixel(image, 6, y, colour);
    }
    return image;
}

std::vector<int> paintedColumns(const QImage &image, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (pixel(image, x, y) != RasterWhite && x != 5 && x != 6)
            columns.push_back(x);
    return columns;
}

TEST(Lineit2, SmearsTheWhiteAfterEachInkRunInTheWalkDirection)
{
    struct Case {
        const char *name;
        QPoint p1, p2;
        int smear;
        std::vector<int> painted; // on row 4
    };
    const Case cases[] = {
        {"left to right", {0, 4}, {15, 4}, 3, {7, 8, 9}},
        // Always walked rightward: the left side of the stroke never gets ink.
        {"right to left", {15, 4}, {0, 4}, 3, {7, 8, 9}},
        {"smear 1", {0, 4}, {15, 4}, 1, {7}},
        {"ends inside the smear", {2, 4}, {8, 4}, 3, {7, 8}},
        {"starts in the ink", {6, 4}, {15, 4}, 2, {7, 8}},
        {"zero length", {9, 4}, {9, 4}, 3, {}},
        {"clamped to the raster", {-50, 4}, {400, 4}, 20, {7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"smear held to 1..20", {0, 4}, {15, 4}, 0, {7}},
    };
    for (const Case &t : cases) {
        QImage image = strokeRaster(Red555);
        lineit2(image, t.p1, t.p2, t.smear);
        EXPECT_EQ(paintedColumns(image, 4), t.painted) << t.name;
        for (int x : t.painted)
            EXPECT_EQ(pixel(image, x, 4), Red555) << t.name;
        // The stroke itself is untouched and no other row changed.
        for (int y = 0; y < 9; ++y) {
            EXPECT_EQ(pixel(image, 5, y), Red555);
            if (y != 4) {
                EXPECT_TRUE(paintedColumns(image, y).empty()) << t.name << " row " << y;
            }
        }
    }
}

TEST(Lineit2, SteepLinesAreWalkedDownward)
{
    // A horizontal bar at row 3; a vertical line crossing it smears below it only.
    QImage image = whiteRaster(5, 12);
    for (int x = 0; x < 5; ++x)
        setPixel(image, x, 3, Blue555);
    lineit2(image, {2, 11}, {2, 0}, 2);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(pixel(image, 2, y) != RasterWhite, y == 3 || y == 4 || y == 5) << y;
}

TEST(Lineit2, RunReachingMoreInkPaintsOverItInTheDraggedColour)
{
    QImage image = whiteRaster(12, 1);
    setPixel(image, 2, 0, Red555);
    setPixel(image, 4, 0, Blue555);
    lineit2(image, {0, 0}, {11, 0}, 5);
    // Red leaves at 3: 3..7 red, the blue at 4 painted over; leaving blue (read before painting)
    // at 5 restarts the run in blue: 5..9.
    const uint16_t expected[12] = {RasterWhite, RasterWhite, Red555,  Red555,  Red555,      Blue555,
                                   Blue555,     Blue555,     Blue555, Blue555, RasterWhite, RasterWhite};
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(pixel(image, x, 0), expected[x]) << x;
}

TEST(ScratchLine, PaintsWhiteUpToButNotIncludingTheEnd)
{
    QImage image = whiteRaster(10, 10);
    image.fill(Qt::black);
    scratchLine(image, {1, 1}, {8, 1});
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(pixel(image, x, 1) == RasterWhite, x >= 1 && x < 8) << x;
    // Clipped where it runs outside.
    scratchLine(image, {-3, 12}, {12, -3});
    EXPECT_EQ(pixel(image, 9, 0), RasterWhite);
    EXPECT_EQ(pixel(image, 0, 9), RasterWhite);
}

TEST(CorrectionEndpoint, EdgesTheTargetLiesOnAreNeverUsed)
{
    // random(40) answers top (0), left (20), then bottom (10); no pull (u = 0).
    ScriptedRandom random({0, 20, 10, 5, 0, 0});
    EXPECT_EQ(correctionEndpoint({0, 0}, 16, 9, random), QPoint(5, 8));
    // With u = 9999 the end lands almost on the target: √9999/100 = 0.99995.
    ScriptedRandom pulled({30, 4, 9999, 9999});
    EXPECT_EQ(correctionEndpoint({0, 0}, 16, 9, pulled), QPoint(0, 0));

    SeededRandom seeded(3);
    for (int i = 0; i < 2000; ++i) {
        const std::optional<QPoint> p = correctionEndpoint({0, 0}, 100, 80, seeded);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->x() >= 0 && p->x() <= 99 && p->y() >= 0 && p->y() <= 79);
    }
    // A target on every edge has nowhere to start from: no endless search.
    EXPECT_FALSE(correctionEndpoint({0, 0}, 1, 1, seeded));
    EXPECT_FALSE(correctionEndpoint({0, 0}, 0, 0, seeded));
}

TEST(Correction, BlurOnlyAddsInkNearInkAndInaccuracyOnlyRemovesIt)
{
    const QImage ring = ringRaster(120);
    for (int smear : {1, 3, 7}) {
        // Line by line, since ink smeared by one line is ink for the next.
        QImage image = ring;
        SeededRandom random(42);
        int changed = 0;
        for (int line = 0; line < 150; ++line) {
            const QImage before = image;
            correctionLine(image, {60, 0}, true, smear, random);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) {
                    const uint16_t was = pixel(before, x, y), now = pixel(image, x, y);
                    if (was == now)
                        continue;
                    ++changed;
                    // Never removes ink; the new colour is one of the seal's.
                    EXPECT_NE(now, RasterWhite);
                    EXPECT_TRUE(now == Black555 || now == Red555 || now == Blue555);
                    // Within "Допуск" pixels of ink of that colour.
                    bool near = false;
                    for (int dy = -smear; dy <= smear && !near; ++dy)
                        for (int dx = -smear; dx <= smear && !near; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            near = nx >= 0 && ny >= 0 && nx < 120 && ny < 120 && pixel(before, nx, ny) == now;
                        }
                    EXPECT_TRUE(near) << smear << ": " << x << "," << y;
                }
        }
        EXPECT_GT(changed, 0) << smear;
    }

    QImage scratched = ring;
    SeededRandom random(42);
    correction(scratched, {119, 119}, {false, 50, 3}, random);
    int removed = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (pixel(scratched, x, y) != pixel(ring, x, y)) {
                EXPECT_EQ(pixel(scratched, x, y), RasterWhite);
                ++removed;
            }
    EXPECT_GT(removed, 0);
}

TEST(Correction, SameSeedSameResultAndProgressPerLine)
{
    const QImage ring = ringRaster(60);
    QImage a = ring, b = ring;
    SeededRandom ra(9), rb(9);
    std::vector<int> percents;
    correction(a, {0, 30}, {true, 200, 3}, ra, [&](const QString &stage, int percent) {
        EXPECT_EQ(stage, QStringLiteral("Размытие: "));
        percents.push_back(percent);
    });
    correction(b, {0, 30}, {true, 200, 3}, rb);
    EXPECT_EQ(a, b);
    EXPECT_EQ(percents.size(), 101u); // 200 lines: each whole percent 0..100 once
    EXPECT_EQ(percents.back(), 100);

    QStringList stages;
    correction(a, {0, 30}, {false, 3, 3}, ra, [&](const QString &stage, int) { stages << stage; });
    EXPECT_EQ(stages, QStringList(3, QStringLiteral("Неточность: ")));
}

TEST(AutoCorrection, OppositeTargetsNeverTheCentreAndEdgesStayInRange)
{
    const QImage ring = ringRaster(50);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        QImage image = ring;
        SeededRandom random(seed);
        const auto [first, second] = autoCorrection(image, 30, 20, random);
        EXPECT_NE(first, QPoint(25, 25));
        EXPECT_EQ(first + second, QPoint(50, 50)) << seed; // opposite, one beyond the last pixel
        EXPECT_EQ(image.size(), ring.size());
    }
    // Scripted: b = 1, a = 1 is drawn again; then b = 2, a = 2 (the bottom right, beyond the
    // raster) for the blur and (0, 0) for the inaccuracy.
    ScriptedRandom scripted({1, 1, 2, 2}, 15); // then bottom edges only
    QImage image = ring;
    const auto [first, second] = autoCorrection(image, 1, 3, scripted);
    EXPECT_EQ(first, QPoint(50, 50));
    EXPECT_EQ(second, QPoint(0, 0));
}

} // namespace
