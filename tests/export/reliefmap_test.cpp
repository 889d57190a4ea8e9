// The rubber relief map: ink is the surface, paper the full depth, the shoulders between at the
// asked angle, in the engraver's grey range.

#include "document/sealdocument.h"
#include "output/reliefmap.h"
#include "output/sealexport.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// A one-bit plate at 254 dpi (ten pixels a millimetre): ink on the left `inkColumns` columns.
QImage leftInk(int side, int inkColumns)
{
    QImage plate(side, side, QImage::Format_Mono);
    plate.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    plate.fill(0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < inkColumns; ++x)
            plate.setPixel(x, y, 1);
    return plate;
}

} // namespace

TEST(ReliefMap, TheShoulderRisesAtTheAngleFromFullDepthToTheInk)
{
    struct Case {
        double angle, depthMm;
    };
    for (const Case c : {Case{60, 1.0}, Case{45, 0.8}, Case{75, 1.5}, Case{30, 0.5}}) {
        SCOPED_TRACE(testing::Message() << c.angle << "°, " << c.depthMm << " mm");
        ReliefOptions o;
        o.shoulderDeg = c.angle;
        o.depthMm = c.depthMm;
        const QImage relief = reliefMap(leftInk(200, 40), 254, o, false);
        ASSERT_EQ(relief.format(), QImage::Format_Grayscale8);
        ASSERT_EQ(relief.size(), QSize(200, 200));
        const uchar *row = relief.constScanLine(100);
        EXPECT_EQ(row[0], 255) << "ink is the surface, white";
        EXPECT_EQ(row[39], 255);
        EXPECT_EQ(row[199], 0) << "far paper is the full depth, black";
        // The slope is depth / tan(angle) wide, from the ink's edge at x = 40.
        const double widthPx = c.depthMm / std::tan(c.angle * M_PI / 180) * 10;
        int lastAboveFloor = 39;
        for (int x = 40; x < 200; ++x) {
            if (row[x] > 0)
                lastAboveFloor = x;
            if (x > 40) {
                EXPECT_LE(row[x], row[x - 1]) << "the floor only goes down away from the ink, at " << x;
            }
        }
        EXPECT_NEAR(lastAboveFloor + 1 - 40, widthPx, 1.0);
        // Half way down the slope at half its width.
        const int half = 40 + int(std::lround(widthPx / 2));
        EXPECT_NEAR(row[half], 128, 255.0 / widthPx + 1);
    }
}

TEST(ReliefMap, ConventionGreyRangeAndMirror)
{
    ReliefOptions o;
    o.surfaceWhite = false;
    o.greyLow = 20;
    o.greyHigh = 230;
    o.shoulderDeg = 90;
    const QImage relief = reliefMap(leftInk(100, 10), 254, o, true);
    const uchar *row = relief.constScanLine(50);
    // Mirrored: the ink is on the right, black as the surface; paper at the full depth is the
    // lightest grey of the range; a vertical wall has no slope.
    EXPECT_EQ(row[99], 20);
    EXPECT_EQ(row[90], 20);
    EXPECT_EQ(row[89], 230);
    EXPECT_EQ(row[0], 230);
    EXPECT_EQ(relief.dotsPerMeterX(), 10000);

    for (const auto &bad : {ReliefOptions{5, 1, true, 0, 255}, ReliefOptions{60, 0, true, 0, 255},
                            ReliefOptions{60, 1, true, 200, 100}, ReliefOptions{60, 1, true, 0, 256}})
        EXPECT_FALSE(reliefOptionsProblem(bad).isEmpty());
    EXPECT_TRUE(reliefOptionsProblem(ReliefOptions()).isEmpty());
}

TEST(ReliefMap, ExportOfADesignIsTheEngravingsInkAsTheSurface)
{
    SealDocument doc;
    ExportOptions options;
    options.format = ExportFormat::ReliefPng;
    options.engraving.dpi = 300;
    QString error;
    const QByteArray png = exportSeal(doc, QImage(), options, &error);
    ASSERT_FALSE(png.isEmpty()) << error.toStdString();
    QImage relief;
    ASSERT_TRUE(relief.loadFromData(png));
    ASSERT_TRUE(relief.isGrayscale());
    EngravingOptions plain = options.engraving;
    const QImage engraving = engravingFor(doc, nullptr, ExportSource::Design, plain);
    ASSERT_EQ(relief.size(), engraving.size());
    int ink = 0, wrong = 0;
    for (int y = 0; y < relief.height(); ++y) {
        for (int x = 0; x < relief.width(); ++x) {
            const bool surface = qGray(relief.pixel(x, y)) == 255;
            const bool isInk = engraving.pixelIndex(x, y) == 1; // both mirrored
            ink += isInk ? 1 : 0;
            wrong += surface != isInk ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 1000);
    EXPECT_EQ(wrong, 0);

    options.relief.shoulderDeg = 95;
    EXPECT_TRUE(exportSeal(doc, QImage(), options, &error).isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Угол плеча"))) << error.toStdString();
}
