#include "document/sealdocument.h"
#include "output/sealprint.h"
#include "raster/sealraster.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// A white page standing in for the printer, at dpi dots per inch.
QImage page(int dpi, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

QRect inkBounds(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(PrintSeal, RasterCoversItsSquareAtTheDeviceResolution)
{
    SealDocument doc;
    doc.sealSizeMm = 40;
    doc.placeXCm = 5;
    doc.placeYCm = 4;
    QImage raster(250, 250, SealRaster::Format);
    raster.fill(Qt::black);
    for (PrintMethod method : {PrintMethod::Standard, PrintMethod::Ex}) {
        QImage sheet = page(150, QSize(600, 500));
        const QRect dest = printSeal(sheet, doc, raster, method);
        // 40 mm at 150 dpi: 236.22 dots around (295.28, 236.22).
        EXPECT_NEAR(dest.width(), 236, 1);
        EXPECT_NEAR(dest.center().x(), 295, 1);
        EXPECT_NEAR(dest.center().y(), 236, 1);
        EXPECT_EQ(dest, sealPrintRect(doc, raster, method, 150, 150));
        EXPECT_EQ(inkBounds(sheet), dest) << int(method);
    }
}

TEST(PrintSeal, SealOffThePageIsClippedAndNothingDrawsWithoutARaster)
{
    SealDocument doc;
    doc.placeXCm = 0;
    doc.placeYCm = 0;
    QImage raster(300, 300, SealRaster::Format);
    raster.fill(Qt::black);
    QImage sheet = page(100, QSize(200, 200));
    const QRect dest = printSeal(sheet, doc, raster, PrintMethod::Standard);
    EXPECT_LT(dest.left(), 0);
    EXPECT_EQ(inkBounds(sheet), dest & sheet.rect());

    QImage blank = page(100, QSize(50, 50));
    EXPECT_TRUE(printSeal(blank, doc, QImage(), PrintMethod::Ex).isEmpty());
    EXPECT_TRUE(inkBounds(blank).isEmpty());
}

} // namespace
