// The PNG with transparency keeps its edges smooth, and "Оттиск" ink lies over text as ink on
// paper does.

#include "document/sealdocument.h"
#include "output/sealexport.h"
#include "output/transparency.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

QRgb over(QRgb layer, QRgb under)
{
    const double a = qAlpha(layer) / 255.0;
    return qRgb(int(std::lround(qRed(layer) * a + qRed(under) * (1 - a))),
                int(std::lround(qGreen(layer) * a + qGreen(under) * (1 - a))),
                int(std::lround(qBlue(layer) * a + qBlue(under) * (1 - a))));
}

} // namespace

TEST(SoftTransparency, EdgesOfTheDesignAreCoveredInPart)
{
    ExportOptions options;
    options.format = ExportFormat::TransparentPng;
    options.pixels = 400;
    QImage back;
    ASSERT_TRUE(back.loadFromData(exportSeal(SealDocument(), QImage(), options)));
    ASSERT_TRUE(back.hasAlphaChannel());
    int clear = 0, partial = 0, full = 0;
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            const int a = qAlpha(back.pixel(x, y));
            (a == 0 ? clear : a == 255 ? full : partial) += 1;
        }
    }
    EXPECT_GT(clear, full);
    EXPECT_GT(full, 1000);
    // Every edge pixel of letters and rings: a good share of the ink.
    EXPECT_GT(partial, full / 10) << clear << " clear, " << partial << " partial, " << full << " full";
}

TEST(SoftTransparency, ImpressionInkOverWhiteIsThinnedAndDarkTextShowsThrough)
{
    struct Case {
        QRgb ink;
        double opacity;
    };
    for (const Case c : {Case{qRgb(0, 0, 176), 0.85}, Case{qRgb(200, 30, 30), 1.0}, Case{qRgb(0, 0, 0), 0.6},
                         Case{qRgb(120, 60, 200), 0.3}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ink << std::dec << " at " << c.opacity);
        QImage pixel(2, 1, QImage::Format_RGB32);
        pixel.setPixel(0, 0, c.ink);
        pixel.setPixel(1, 0, qRgb(255, 255, 255));
        const QImage layer = impressionAlpha(pixel, c.opacity);
        EXPECT_EQ(qAlpha(layer.pixel(1, 0)), 0) << "paper stays clear";
        const QRgb ink = layer.pixel(0, 0);
        EXPECT_LT(qAlpha(ink), 255 * c.opacity + 1) << "never more opaque than asked";
        // Over white: the ink pressed towards white by the opacity.
        const QRgb onPaper = over(ink, qRgb(255, 255, 255));
        EXPECT_NEAR(qRed(onPaper), 255 - c.opacity * (255 - qRed(c.ink)), 2);
        EXPECT_NEAR(qGreen(onPaper), 255 - c.opacity * (255 - qGreen(c.ink)), 2);
        EXPECT_NEAR(qBlue(onPaper), 255 - c.opacity * (255 - qBlue(c.ink)), 2);
        // Over black text: the text shows darker than the impression, as under a multiply, and
        // never lighter than under the plain ink colour at that opacity.
        const QRgb onText = over(ink, qRgb(0, 0, 0));
        EXPECT_LT(qGray(onText), qGray(onPaper));
        EXPECT_LE(qRed(onText), c.opacity * qRed(c.ink) + 1);
        EXPECT_LE(qGreen(onText), c.opacity * qGreen(c.ink) + 1);
        EXPECT_LE(qBlue(onText), c.opacity * qBlue(c.ink) + 1);
    }
}
