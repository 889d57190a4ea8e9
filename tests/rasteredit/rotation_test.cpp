#include "raster/rotation.h"
#include "rasterfixture.h"

#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

constexpr int N = 41;
constexpr int C = N / 2;

QImage dotRaster(std::initializer_list<QPoint> dots, uint16_t colour = Black555)
{
    QImage image = whiteRaster(N);
    for (QPoint p : dots)
        setPixel(image, p.x(), p.y(), colour);
    return image;
}

QImage rotated(QImage image, int degrees, bool trail = false, int randomValue = 0)
{
    ScriptedRandom random({}, randomValue);
    rotateRaster(image, degrees, trail, random);
    return image;
}

struct DotCase {
    int degrees;
    QPoint from;
    QPoint to;
};

TEST(Rotation, DotMovesClockwiseAboutTheCentre)
{
    const DotCase cases[] = {
        {90, {C + 10, C}, {C, C + 10}},
        {-90, {C + 10, C}, {C, C - 10}},
        {180, {C + 10, C}, {C - 10, C}},
        {360, {C + 10, C}, {C + 10, C}},
        {-360, {C + 3, C - 7}, {C + 3, C - 7}},
        // 10·cos 3° = 9.986, 10·sin 3° = 0.523: one pixel down.
        {3, {C + 10, C}, {C + 10, C + 1}},
        {-3, {C + 10, C}, {C + 10, C - 1}},
        {45, {C + 10, C}, {C + 7, C + 7}},
        // Beyond the allowed range the angle is held at ±360.
        {400, {C + 5, C + 5}, {C + 5, C + 5}},
    };
    for (const DotCase &t : cases) {
        const QImage out = rotated(dotRaster({t.from}), t.degrees);
        const std::vector<QPoint> ink = inkPoints(out);
        ASSERT_EQ(ink.size(), 1u) << t.degrees;
        EXPECT_EQ(ink[0], t.to) << t.degrees;
        EXPECT_EQ(pixel(out, t.to.x(), t.to.y()), Black555);
    }
}

TEST(Rotation, FullTurnReproducesTheRasterAndZeroLeavesIt)
{
    const QImage ring = ringRaster(N);
    EXPECT_EQ(rotated(ring, 360), ring);
    EXPECT_EQ(rotated(ring, -360), ring);
    EXPECT_EQ(rotated(ring, 0), ring);
}

TEST(Rotation, EqualRightNeighbourAlsoPaintsTheDestinationsRightNeighbour)
{
    // Two equal pixels side by side: the left one paints its destination and the one right of it.
    const std::vector<QPoint> pair = inkPoints(rotated(dotRaster({{C + 10, C}, {C + 11, C}}), 90));
    const std::vector<QPoint> expected = {{C, C + 10}, {C + 1, C + 10}, {C, C + 11}};
    EXPECT_EQ(pair, expected);

    // Different colours are not neighbours in this sense.
    QImage mixed = dotRaster({{C + 10, C}});
    setPixel(mixed, C + 11, C, Red555);
    const std::vector<QPoint> apart = inkPoints(rotated(mixed, 90));
    const std::vector<QPoint> expectedApart = {{C, C + 10}, {C, C + 11}};
    EXPECT_EQ(apart, expectedApart);
}

TEST(Rotation, InkLeavingTheRasterIsDroppedAndColoursAreKept)
{
    // Corners swing outside at 45 degrees; the right column has no neighbour to read.
    QImage image = whiteRaster(N);
    for (int y = 0; y < N; ++y) {
        setPixel(image, 0, y, Red555);
        setPixel(image, N - 1, y, Red555);
    }
    const QImage out = rotated(image, 45);
    EXPECT_FALSE(inkPoints(out).empty());
    for (QPoint p : inkPoints(out))
        EXPECT_EQ(pixel(out, p.x(), p.y()), Red555);
    EXPECT_LT(inkPoints(out).size(), inkPoints(image).size() + N);
}

TEST(Rotation, TrailOfOneDegreeIsAPlainRotation)
{
    const QImage ring = ringRaster(N);
    EXPECT_EQ(rotated(ring, 1, true, 999), rotated(ring, 1));
    EXPECT_EQ(rotated(ring, -1, true, 999), rotated(ring, -1));
}

TEST(Rotation, TrailCopiesIntermediateAnglesBelowTheThreshold)
{
    // At 2 degrees the 1-degree copy needs r < 1000 · (1/2)⁴ = 62.5.
    const QImage ring = ringRaster(N);
    const QImage final2 = rotated(ring, 2);
    EXPECT_EQ(rotated(ring, 2, true, 63), final2);
    const QImage withTrail = rotated(ring, 2, true, 62);
    EXPECT_GT(inkPoints(withTrail).size(), inkPoints(final2).size());
    // Both the 1-degree and the 2-degree copy are there.
    for (QPoint p : inkPoints(rotated(ring, 1)))
        EXPECT_NE(pixel(withTrail, p.x(), p.y()), RasterWhite) << p.x() << "," << p.y();
    for (QPoint p : inkPoints(final2))
        EXPECT_NE(pixel(withTrail, p.x(), p.y()), RasterWhite) << p.x() << "," << p.y();
}

TEST(Rotation, TrailDrawsOneNumberPerInkPixelAndDegree)
{
    QImage image = dotRaster({{C + 10, C}, {C - 4, C + 2}});
    ScriptedRandom random({}, 999);
    rotateRaster(image, -30, true, random);
    EXPECT_EQ(random.calls, 2 * 30);
}

TEST(Rotation, TrailThickensTowardTheFinalPosition)
{
    // A long radial stroke swept by 60 degrees with a seeded generator: the copies near the end
    // angle outnumber those near the start.
    QImage image = whiteRaster(201);
    for (int x = 110; x < 200; ++x)
        setPixel(image, x, 100, Black555);
    SeededRandom random(7);
    rotateRaster(image, 60, true, random);
    int nearStart = 0, nearEnd = 0;
    for (QPoint p : inkPoints(image)) {
        const double degrees = std::atan2(p.y() - 100, p.x() - 100) * 180 / 3.14159265358979;
        if (degrees > 2 && degrees < 20)
            ++nearStart;
        if (degrees > 40 && degrees < 58)
            ++nearEnd;
    }
    EXPECT_GT(nearEnd, 3 * nearStart);
    EXPECT_GT(nearStart, 0);
}

// A raster of one ink colour takes a shorter way than one of several; both must land every pixel
// alike. One isolated pixel of a second colour sends the same rings down the general way: apart
// from where that pixel lands, the pictures must agree. Sides off the 8- and 64-pixel grids.
TEST(Rotation, OneInkColourAndSeveralColoursLandAlike)
{
    for (int side : {203, 131}) {
        QImage oneInk = ringRaster(side);
        for (QPoint p : inkPoints(oneInk))
            setPixel(oneInk, p.x(), p.y(), Black555);
        QImage twoInks = oneInk.copy();
        const QPoint odd(side / 2 + side / 5, side / 2); // in the white inside the ring
        ASSERT_EQ(pixel(twoInks, odd.x() - 1, odd.y()), RasterWhite);
        ASSERT_EQ(pixel(twoInks, odd.x() + 1, odd.y()), RasterWhite);
        setPixel(twoInks, odd.x(), odd.y(), Red555);
        for (int degrees : {15, -90, 203, 44}) {
            for (int trailValue : {-1, 0, 500}) {
                const bool trail = trailValue >= 0;
                const QImage a = rotated(oneInk, degrees, trail, std::max(trailValue, 0));
                const QImage b = rotated(twoInks, degrees, trail, std::max(trailValue, 0));
                int differing = 0;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x) {
                        if (pixel(b, x, y) == Red555)
                            continue;
                        differing += pixel(a, x, y) != pixel(b, x, y);
                    }
                EXPECT_EQ(differing, 0) << side << " px, " << degrees << "°, trail " << trailValue;
                EXPECT_GT(inkPoints(a).size(), inkPoints(oneInk).size() / 2);
            }
        }
    }
}

// Small rasters turn on one thread, large ones on several (only the calling thread tells the
// progress); one ink colour and two take different ways.
TEST(Rotation, ProgressEndsAtAHundred)
{
    for (int side : {N, 1500}) {
        for (bool twoInks : {false, true}) {
            QImage image = ringRaster(side); // three ink colours
            if (!twoInks)
                for (QPoint p : inkPoints(image))
                    setPixel(image, p.x(), p.y(), Black555);
            std::vector<int> percents;
            ScriptedRandom random;
            rotateRaster(image, 90, false, random, [&](const QString &stage, int percent) {
                EXPECT_EQ(stage, QStringLiteral("Поворот печати: "));
                percents.push_back(percent);
            });
            ASSERT_FALSE(percents.empty()) << side;
            EXPECT_EQ(percents.back(), 100) << side << " px, two inks " << twoInks;
            EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << side << " px, two inks " << twoInks;
        }
    }
}

// A cancelled background job stops the turn by throwing from its progress report; the turn's
// helper threads must end and the exception reach the caller (a thread left running ends the
// program). One ink, a few and many colours take different ways, with and without the trail.
TEST(Rotation, AProgressReportThatThrowsEndsTheTurn)
{
    struct Stop {};
    const int side = 1500;
    QImage oneInk = ringRaster(side);
    for (QPoint p : inkPoints(oneInk))
        setPixel(oneInk, p.x(), p.y(), Black555);
    QImage manyInks = ringRaster(side);
    for (QPoint p : inkPoints(manyInks))
        setPixel(manyInks, p.x(), p.y(), uint16_t(0x0400 * ((p.x() / 7) % 20)));
    for (const QImage &raster : {oneInk, ringRaster(side), manyInks}) {
        for (bool trail : {false, true}) {
            QImage image = raster.copy();
            ScriptedRandom random;
            EXPECT_THROW(rotateRaster(image, 15, trail, random,
                                      [](const QString &, int percent) {
                                          if (percent >= 10)
                                              throw Stop{};
                                      }),
                         Stop)
                << "trail " << trail;
        }
    }
}

TEST(Rotation, DegenerateRastersDoNotFail)
{
    ScriptedRandom random;
    for (QImage image : {QImage(), whiteRaster(1), whiteRaster(2)}) {
        if (!image.isNull())
            image.fill(Qt::black);
        rotateRaster(image, 90, true, random);
    }
    // A picture in another format is converted to the raster's.
    QImage rgb(9, 9, QImage::Format_RGB32);
    rgb.fill(Qt::white);
    rgb.setPixel(8, 4, qRgb(0, 0, 0));
    rotateRaster(rgb, 90, false, random);
    EXPECT_EQ(rgb.format(), SealRaster::Format);
    EXPECT_EQ(inkPoints(rgb), std::vector<QPoint>{QPoint(4, 8)});
}

} // namespace

namespace {

TEST(SeededRandom, UniformOverTheRangeAndBatchesGiveTheSingleDrawSequence)
{
    SeededRandom single(11), batched(11);
    std::vector<int> batch(5000);
    batched.randomMany(1000, batch);
    for (size_t i = 0; i < batch.size(); ++i)
        ASSERT_EQ(batch[i], single.random(1000)) << i;

    // A million draws over 0..999: every value in range, and a chi-square near its 999 degrees
    // of freedom (a biased or short-period generator lands far above).
    std::vector<int> counts(1000, 0);
    std::vector<int> draws(1 << 16);
    for (int round = 0; round < 16; ++round) {
        batched.randomMany(1000, draws);
        for (int v : draws) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 1000);
            ++counts[size_t(v)];
        }
    }
    const double expected = 16.0 * draws.size() / 1000;
    double chiSquare = 0;
    for (int c : counts)
        chiSquare += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chiSquare, 1200);
    EXPECT_GT(chiSquare, 800);

    EXPECT_EQ(single.random(1), 0);
    EXPECT_EQ(single.random(0), 0);
    std::vector<int> ones(3, 7);
    single.randomMany(1, ones);
    EXPECT_EQ(ones, std::vector<int>(3, 0));
}

// Batches step the sequence several numbers at a time and refuse some draws; whatever the range
// (refusals are frequent near 2³¹) and however the batches are cut, they give random(n)'s
// numbers in order and leave the generator where those calls would.
TEST(SeededRandom, BatchesOfAnyLengthKeepTheSequenceWhereDrawsAreRefused)
{
    for (int range : {2, 3, 1000, (1 << 30) + 1, 2147483647}) {
        SeededRandom single(29), batched(29);
        for (size_t length : {size_t(1), size_t(3), size_t(4), size_t(7), size_t(513), size_t(2050)}) {
            std::vector<int> batch(length);
            batched.randomMany(range, batch);
            for (size_t i = 0; i < length; ++i)
                ASSERT_EQ(batch[i], single.random(range)) << "range " << range << ", length " << length << ", " << i;
        }
        EXPECT_EQ(batched.random(range), single.random(range)) << range;
    }
}

} // namespace
