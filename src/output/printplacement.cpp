#include "output/printplacement.h"

#include "geometry/units.h"

#include <algorithm>
#include <cmath>

namespace velunor {

namespace {
constexpr double CmPerInch = 2.54;
constexpr double MmPerInch = 25.4;

// Rounds with halves to even; values beyond the int range saturate so an absurd design cannot
// overflow the page coordinates.
int roundDots(double v)
{
    if (!std::isfinite(v))
        return 0;
    return roundHalfEven(std::clamp<long double>(v, -1e9, 1e9));
}
} // namespace

QRect exPrintRect(double dpiX, double dpiY, double placeXCm, double placeYCm, int sealSizeMm)
{
    const double halfX = dpiX * sealSizeMm / MmPerInch / 2;
    const double halfY = dpiY * sealSizeMm / MmPerInch / 2;
    const double cx = dpiX * placeXCm / CmPerInch;
    const double cy = dpiY * placeYCm / CmPerInch;
    const int left = roundDots(cx - halfX);
    const int right = roundDots(cx + halfX);
    const int top = roundDots(cy - halfY);
    const int bottom = roundDots(cy + halfY);
    // right and bottom are the far edges (exclusive), as a stretch destination takes them.
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

QRect standardPrintRect(double dpiX, double dpiY, double placeXCm, double placeYCm, int sealSizeMm, QSize raster)
{
    const int w1 = raster.width() - 1;
    const int h1 = raster.height() - 1;
    if (w1 < 1 || h1 < 1 || sealSizeMm < 1)
        return QRect();
    const double px = double(w1) / sealSizeMm * 10;
    const double py = double(h1) / sealSizeMm * 10;
    const double kx = dpiX / CmPerInch / px;
    const double ky = dpiY / CmPerInch / py;
    const int width = roundDots(w1 * kx);
    const int height = roundDots(h1 * ky);
    const int left = roundDots(dpiX / CmPerInch * placeXCm) - width / 2;
    const int top = roundDots(dpiY / CmPerInch * placeYCm) - height / 2;
    return QRect(left, top, width, height);
}

QSize sheetMiniatureSize(double sheetWidthCm, double sheetHeightCm)
{
    const double w = std::max(sheetWidthCm, MinSheetSideCm);
    const double h = std::max(sheetHeightCm, MinSheetSideCm);
    if (w >= h)
        return QSize(SheetMiniatureSide, std::max(1, roundDots(h * SheetMiniatureSide / w)));
    return QSize(std::max(1, roundDots(w * SheetMiniatureSide / h)), SheetMiniatureSide);
}

QPoint sheetMarkerCentre(QSize miniature, double placeXCm, double placeYCm, double sheetWidthCm, double sheetHeightCm)
{
    const double w = std::max(sheetWidthCm, MinSheetSideCm);
    const double h = std::max(sheetHeightCm, MinSheetSideCm);
    return QPoint(roundDots(miniature.width() * placeXCm / w), roundDots(miniature.height() * placeYCm / h));
}

QPointF placementFromClick(QPoint click, QSize miniature, double sheetWidthCm, double sheetHeightCm)
{
    // A one-pixel miniature has no far pixel; its only pixel stands for the sheet's corner.
    const int spanX = std::max(1, miniature.width() - 1);
    const int spanY = std::max(1, miniature.height() - 1);
    auto twoDecimals = [](double v) { return roundHalfEven(std::clamp<long double>(v * 100, -1e9, 1e9)) / 100.0; };
    return QPointF(twoDecimals(click.x() * sheetWidthCm / spanX), twoDecimals(click.y() * sheetHeightCm / spanY));
}

} // namespace velunor
