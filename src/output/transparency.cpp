#include "output/transparency.h"

#include "document/colourref.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velunor {

InkPixel inkPixel(QRgb pixel, uint32_t inkBgr)
{
    const int c[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    if (c[0] == 255 && c[1] == 255 && c[2] == 255)
        return {0, 0};
    const QRgb ink = toQRgb(inkBgr);
    const int k[3] = {qRed(ink), qGreen(ink), qBlue(ink)};

    // On the line from paper to the ink: the ink colour at the fraction of the way.
    int depth = 0, span = 0;
    for (int i = 0; i < 3; ++i) {
        if (255 - k[i] > span) {
            span = 255 - k[i];
            depth = 255 - c[i];
        }
    }
    if (span > 0) {
        const double a = std::clamp(double(depth) / span, 0.0, 1.0);
        bool onLine = true;
        for (int i = 0; i < 3 && onLine; ++i)
            onLine = std::abs(255 - a * (255 - k[i]) - c[i]) <= 3.0;
        if (onLine)
            return {ink | 0xFF000000, int(std::lround(a * 255))};
    }

    // Any other colour: as transparent as white allows.
    const int lightest = std::min({c[0], c[1], c[2]});
    const int alpha = 255 - lightest;
    auto channel = [&](int v) { return std::clamp(int(std::lround(255.0 - (255.0 - v) * 255.0 / alpha)), 0, 255); };
    return {qRgb(channel(c[0]), channel(c[1]), channel(c[2])), alpha};
}

namespace {

// The picture as ARGB32 with each pixel's colour turned by toArgb, at the picture's resolution.
// Seal pictures hold few colours, so the last one is remembered.
template <class ToArgb> QImage mapColours(const QImage &picture, ToArgb toArgb)
{
    if (picture.isNull())
        return {};
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    out.setDotsPerMeterX(picture.dotsPerMeterX());
    out.setDotsPerMeterY(picture.dotsPerMeterY());
    QRgb lastIn = 0, lastOut = 0;
    bool have = false;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        QRgb *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = in[x] | 0xFF000000;
            if (!have || p != lastIn) {
                lastIn = p;
                lastOut = toArgb(p);
                have = true;
            }
            o[x] = lastOut;
        }
    }
    return out;
}

} // namespace

QImage colourToAlpha(const QImage &picture, uint32_t inkBgr)
{
    return mapColours(picture, [inkBgr](QRgb p) {
        const InkPixel ip = inkPixel(p, inkBgr);
        return ip.alpha == 0 ? QRgb(0) : (ip.colour & 0xFFFFFF) | (QRgb(ip.alpha) << 24);
    });
}

QImage impressionAlpha(const QImage &picture, double opacity)
{
    opacity = std::clamp(opacity, MinImpressionOpacity, 1.0);
    return mapColours(picture, [opacity](QRgb p) {
        // Thinned: each channel's darkness from white scaled by the opacity.
        const double c[3] = {255 - opacity * (255 - qRed(p)), 255 - opacity * (255 - qGreen(p)),
                             255 - opacity * (255 - qBlue(p))};
        const double lightest = std::min({c[0], c[1], c[2]});
        const int alpha = int(std::lround(255 - lightest));
        if (alpha <= 0)
            return QRgb(0);
        const double a = (255 - lightest) / 255;
        auto channel = [a](double v) { return std::clamp(int(std::lround(255 - (255 - v) / a)), 0, 255); };
        return qRgba(channel(c[0]), channel(c[1]), channel(c[2]), alpha);
    });
}

} // namespace velunor
