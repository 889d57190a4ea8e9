/*
 * Mirrors the raster left to right and makes its negative, both in place on raw 16-bit pixels,
 * reporting progress after each row.
 */
#include "raster/mirrornegative.h"

#include "raster/progresscounter.h"
#include "raster/rasterpixels.h"

#include <utility>

namespace velunor {

void mirrorRaster(QImage &image, const ProgressCallback &progress)
{
    if (image.isNull())
        return;
    // Converting first makes the 16-bit row pointers from rasterRow match the pixel layout.
    ensureRasterFormat(image);
    const int w = image.width(), h = image.height();
    ProgressCounter counter(progress, QStringLiteral("Зеркало: "), (long long)(w / 2) * h);
    // Row by row: the same exchanges, far kinder to the cache than column by column.
    for (int y = 0; y < h; ++y) {
        uint16_t *row = rasterRow(image, y);
        // With w = 5 this swaps columns 1↔4 and 2↔3, and column 0 stays.
        for (int a = 1; a <= w / 2; ++a)
            std::swap(row[a], row[w - a]);
        counter.advance(w / 2);
    }
}

void negativeRaster(QImage &image, const ProgressCallback &progress)
{
    if (image.isNull())
        return;
    ensureRasterFormat(image);
    const int w = image.width(), h = image.height();
    ProgressCounter counter(progress, QStringLiteral("Негатив: "), (long long)w * h);
    for (int y = 0; y < h; ++y) {
        uint16_t *row = rasterRow(image, y);
        // The mask clears the top bit the complement sets, so white 0x7FFF becomes 0 and 0 becomes
        // 0x7FFF.
        for (int x = 0; x < w; ++x)
            row[x] = uint16_t(~row[x] & RasterWhite);
        counter.advance(w);
    }
}

} // namespace velunor
