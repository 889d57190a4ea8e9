/*
 * Draws pictures smooth by supersampling. supersampleFactor chooses how many times larger to draw,
 * and averageDown shrinks that drawing back to the final size. The caller draws at side × factor,
 * then passes the result with the same factor.
 */
#include "render/supersample.h"

#include <algorithm>
#include <vector>

namespace velunor {

int supersampleFactor(int side, int maxSide)
{
    // Example: side 400 with maxSide 2000 gives 1200 ≤ 1200, so 3. Side 500 gives 1500 > 1200, and
    // 1000 ≤ 2000 gives 2.
    if (side * 3 <= std::min(ThreeFoldBudget, maxSide))
        return 3;
    return side * 2 <= maxSide ? 2 : 1;
}

QImage averageDown(const QImage &picture, int factor)
{
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // Factor 1 or less returns the picture as it is, only converted to RGB32.
    if (factor <= 1)
        return source;
    // Integer division drops any partial block at the right or bottom edge.
    const int width = source.width() / factor;
    const int height = source.height() / factor;
    QImage result(width, height, QImage::Format_RGB32);
    const unsigned area = unsigned(factor * factor);
    // Holds running red, green and blue sums for one output row. They are cleared before each
    // row's factor source rows are added.
    std::vector<unsigned> sums(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < factor; ++dy) {
            const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y * factor + dy));
            for (int x = 0; x < width; ++x) {
                unsigned *sum = &sums[size_t(x) * 3];
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = row[x * factor + dx];
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            }
        }
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned *sum = &sums[size_t(x) * 3];
            // Rounded to the nearest level.
            out[x] =
                qRgb(int((sum[0] + area / 2) / area), int((sum[1] + area / 2) / area), int((sum[2] + area / 2) / area));
        }
    }
    return result;
}

} // namespace velunor
