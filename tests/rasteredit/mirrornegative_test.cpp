#include "raster/mirrornegative.h"
#include "rasterfixture.h"

#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

TEST(Mirror, ColumnXGoesToWMinusXAndColumnZeroStays)
{
    for (int w : {9, 10}) {
        QImage image = whiteRaster(w, 3);
        for (int x = 0; x < w; ++x)
            setPixel(image, x, 1, uint16_t(x + 1)); // a distinct colour per column
        mirrorRaster(image);
        EXPECT_EQ(pixel(image, 0, 1), 1) << w;
        for (int x = 1; x < w; ++x)
            EXPECT_EQ(pixel(image, w - x, 1), x + 1) << w << " column " << x;
        EXPECT_EQ(pixel(image, 3, 0), RasterWhite);
    }
}

TEST(MirrorAndNegative, TwiceRestoresTheRaster)
{
    using Edit = void (*)(QImage &, const ProgressCallback &);
    const std::pair<const char *, Edit> edits[] = {{"mirror", mirrorRaster}, {"negative", negativeRaster}};
    for (const auto &[name, edit] : edits) {
        for (int n : {1, 40, 41}) {
            const QImage ring = ringRaster(n);
            QImage image = ring;
            edit(image, {});
            if (n > 1) {
                EXPECT_NE(image, ring) << name << n;
            }
            edit(image, {});
            EXPECT_EQ(image, ring) << name << n;
        }
    }
}

TEST(Negative, ComplementsEveryChannel)
{
    QImage image = whiteRaster(4, 1);
    setPixel(image, 1, 0, Black555);
    setPixel(image, 2, 0, Red555);
    setPixel(image, 3, 0, colourToPixel(0x00408020));
    negativeRaster(image);
    EXPECT_EQ(pixel(image, 0, 0), Black555);
    EXPECT_EQ(pixel(image, 1, 0), RasterWhite);
    EXPECT_EQ(pixel(image, 2, 0), colourToPixel(0x00FFFF00)); // cyan
    // As the platform would store 255 − v at 8 bits.
    const uint32_t c = pixelToColour(colourToPixel(0x00408020));
    const uint32_t complement = 0x00FFFFFF - c;
    EXPECT_EQ(pixel(image, 3, 0), colourToPixel(complement));
    // A black seal on white becomes a white seal on black.
    QImage seal = ringRaster(30);
    for (QPoint p : inkPoints(seal))
        setPixel(seal, p.x(), p.y(), Black555);
    const std::vector<QPoint> ink = inkPoints(seal);
    negativeRaster(seal);
    for (QPoint p : ink)
        EXPECT_EQ(pixel(seal, p.x(), p.y()), RasterWhite);
    EXPECT_EQ(inkPoints(seal).size(), size_t(30 * 30) - ink.size());
}

TEST(MirrorAndNegative, ProgressEndsAtAHundred)
{
    using Edit = void (*)(QImage &, const ProgressCallback &);
    const std::pair<QString, Edit> edits[] = {{QStringLiteral("Зеркало: "), mirrorRaster},
                                              {QStringLiteral("Негатив: "), negativeRaster}};
    for (const auto &[stage, edit] : edits) {
        QImage image = ringRaster(33);
        std::vector<int> percents;
        edit(image, [&, stage = stage](const QString &s, int percent) {
            EXPECT_EQ(s, stage);
            percents.push_back(percent);
        });
        ASSERT_FALSE(percents.empty());
        EXPECT_EQ(percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    }
}

} // namespace
