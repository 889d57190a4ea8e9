#include "raster/rasterview.h"

#include <algorithm>

namespace velunor {

int clampRasterResolution(long long n)
{
    return int(std::clamp<long long>(n, MinRasterResolution, MaxRasterResolution));
}

int scrollMaximum(int n)
{
    return std::max(0, n - RasterViewSize);
}

int startScrollPosition(int n)
{
    return scrollMaximum(n) / 2;
}

int centredScrollPosition(int maximum)
{
    return (maximum + RasterViewSize) / 2 - RasterViewSize / 2;
}

QRect viewSource(bool zoomed, QPoint scroll, int rasterWidth)
{
    if (!zoomed)
        return QRect(0, 0, rasterWidth, rasterWidth);
    // The bars keep the window inside the raster; a stale position is pulled back in.
    const int limit = scrollMaximum(rasterWidth);
    return QRect(std::clamp(scroll.x(), 0, limit), std::clamp(scroll.y(), 0, limit), RasterViewSize, RasterViewSize);
}

QImage showim(const QImage &raster, bool zoomed, QPoint scroll)
{
    if (raster.isNull())
        return {};
    const QRect source = viewSource(zoomed, scroll, raster.width());
    QImage part = raster.copy(source).convertToFormat(QImage::Format_RGB32);
    if (part.size() == QSize(RasterViewSize, RasterViewSize))
        return part;
    // Smooth reduction keeps hairlines visible as grey instead of dropping them.
    return part.scaled(RasterViewSize, RasterViewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace velunor
