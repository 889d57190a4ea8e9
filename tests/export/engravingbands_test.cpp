// The engraving drawn in bands: the same pixels as one whole drawing, any resolution within the
// memory of its one-bit picture, and a frame whose size is the seal and margins rounded once.

#include "document/sealdocument.h"
#include "limitedchild.h"
#include "output/engravingbands.h"
#include "output/sealexport.h"
#include "output/transparency.h"
#include "sampleseals.h"
#include "templates/sealtemplates.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

SealDocument cornerStamp()
{
    std::optional<SealDocument> doc = buildTemplate(QStringLiteral("corner-stamp"));
    return doc ? *doc : SealDocument();
}

int inkPixels(const QImage &mono)
{
    int count = 0;
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            count += mono.pixelIndex(x, y) == 1 ? 1 : 0;
    return count;
}

} // namespace

TEST(EngravingBands, BandsHoldTheSamePixelsAsOneWholeDrawing)
{
    std::vector<std::pair<const char *, SealDocument>> designs = samples::allSamples();
    designs.emplace_back("corner stamp", cornerStamp());
    EngravingOptions options;
    options.dpi = 300;
    for (const auto &[name, doc] : designs) {
        SCOPED_TRACE(name);
        const EngravingFrame frame = engravingFrame(doc.sealSizeMm, options);
        // The picture as it was made before bands: the whole seal drawn, then thresholded.
        const QImage whole = engravingRaster(drawSealRaster(doc, frame.seal), doc.inkColor, options);
        // Odd band heights put band edges through letters, pictures and the frame.
        for (const int rows : {37, 101}) {
            EngravingBandStats stats;
            const QImage banded = engraveDesign(doc, options, {}, &stats, rows);
            ASSERT_EQ(banded.size(), whole.size());
            EXPECT_EQ(stats.bands, (frame.seal + rows - 1) / rows);
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    differing += banded.pixelIndex(x, y) != whole.pixelIndex(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << rows << " rows a band";
        }
        EXPECT_GT(inkPixels(whole), 1000);
    }
}

TEST(EngravingBands, CornerStampAt2400DpiWithinAHundredMegabytes)
{
    // A whole 32-bit drawing of it would take 137 MB; bands and the one-bit picture take 21 MB.
    const SealDocument doc = cornerStamp();
    ASSERT_DOUBLE_EQ(doc.sealSizeMm, 62);
    EngravingOptions options;
    options.dpi = 2400;
    ASSERT_TRUE(engravingSizeProblem(doc.sealSizeMm, options).isEmpty());
    const EngravingFrame frame = engravingFrame(doc.sealSizeMm, options);
    EXPECT_EQ(frame.seal, 5858);
    EXPECT_EQ(frame.side, 5953);
    if (!test::addressSpaceCapWorks())
        GTEST_SKIP() << "the address space cannot be capped under the address sanitizer";
    const int status = test::runWithMemoryCap(100LL << 20, [&] {
        EngravingBandStats stats;
        const QImage plate = engraveDesign(doc, options, {}, &stats);
        return plate.width() == frame.side && plate.height() == frame.side && stats.bands > 1 &&
               stats.bandBytes <= EngravingBandBytes && plate.dotsPerMeterX() == 94488 && inkPixels(plate) > 100000;
    });
    EXPECT_EQ(status, 0);
}

TEST(EngravingBands, TheSizeIsTheSealAndMarginsRoundedOnce)
{
    struct Case {
        double sealMm, marginMm, dpi;
    };
    // 40 mm with 0.3 mm at 100 dpi: margins rounded one by one gave 159 pixels, 0.16 mm short.
    for (const Case c :
         {Case{40, 0.5, 600}, Case{40, 0.3, 100}, Case{62, 0.5, 2400}, Case{38, 1.7, 1000}, Case{45, 0, 300}}) {
        SCOPED_TRACE(testing::Message() << c.sealMm << " mm, margin " << c.marginMm << " mm, " << c.dpi << " dpi");
        const EngravingFrame f = engravingFrame(c.sealMm, {c.dpi, true, false, c.marginMm});
        const double pixelMm = 25.4 / c.dpi;
        EXPECT_EQ(f.seal, pixelsAtDpi(c.sealMm, c.dpi));
        EXPECT_LE(std::abs(f.side * pixelMm - (c.sealMm + 2 * c.marginMm)), pixelMm / 2);
        // The seal in the middle: each margin within a pixel of the asked one.
        EXPECT_LE(std::abs(f.offset * pixelMm - c.marginMm), pixelMm);
        EXPECT_LE(std::abs((f.side - f.seal - f.offset) * pixelMm - c.marginMm), pixelMm);
    }
    EXPECT_EQ(engravingFrame(40, {100, true, false, 0.3}).side, 160);
}

TEST(EngravingBands, TheBoundIsTheOneBitPictureNotTheOtherPictures)
{
    struct Case {
        double sealMm, dpi;
        bool allowed;
    };
    for (const Case c : {Case{40, 4800, true}, Case{62, 2400, true}, Case{346, 2400, true}, Case{347, 2400, false},
                         Case{1000, 1000, false}, Case{10, 35, false}}) {
        SCOPED_TRACE(testing::Message() << c.sealMm << " mm at " << c.dpi << " dpi");
        const QString problem = engravingSizeProblem(c.sealMm, {c.dpi, true, false, 0});
        EXPECT_EQ(problem.isEmpty(), c.allowed) << problem.toStdString();
    }
    EXPECT_TRUE(engravingSizeProblem(1000, {1000, true, false, 0}).contains(QStringLiteral("от 1 до 832 dpi")))
        << engravingSizeProblem(1000, {1000, true, false, 0}).toStdString();

    SealDocument doc;
    doc.sealSizeMm = 1000;
    ExportOptions options;
    options.format = ExportFormat::EngravingPng;
    options.engraving.dpi = 1000;
    QString error;
    EXPECT_FALSE(checkExportOptions(doc, QImage(), options, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Гравировка 1000 dpi"))) << error.toStdString();
}

TEST(EngravingBands, AnEnlargedRasterKeepsItsInkWhereItWas)
{
    // A raster of 200 pixels with an ink square over [50, 150) engraved at 30 times its size
    // without mirroring: the square's edges land on pixels 1500 and 4500 give or take one.
    QImage raster(200, 200, QImage::Format_RGB32);
    raster.fill(Qt::white);
    for (int y = 50; y < 150; ++y)
        for (int x = 50; x < 150; ++x)
            raster.setPixel(x, y, qRgb(0, 0, 0));
    const double sealMm = 200 * 25.4 / 100; // 100 dpi
    const QImage plate = engraveEnlargedRaster(raster, sealMm, 0, {3000, false, false, 0});
    ASSERT_EQ(plate.width(), 6000);
    // Across the middle row and down the middle column.
    const auto inkRun = [&](bool row) {
        int first = -1, last = -1;
        for (int i = 0; i < plate.width(); ++i) {
            if (plate.pixelIndex(row ? i : 3000, row ? 3000 : i) == 1) {
                last = i;
                first = first < 0 ? i : first;
            }
        }
        return std::pair{first, last};
    };
    for (const bool row : {true, false}) {
        SCOPED_TRACE(row ? "row" : "column");
        const auto [first, last] = inkRun(row);
        EXPECT_NEAR(first, 1500, 1);
        EXPECT_NEAR(last, 4499, 1);
    }
    EXPECT_EQ(plate.pixelIndex(3000, 1490), 0);
    EXPECT_EQ(plate.pixelIndex(3000, 4510), 0);
}
