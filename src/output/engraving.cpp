#include "output/engraving.h"

#include "output/transparency.h"

#include <cmath>
#include <cstring>

namespace velunor {

int pixelsAtDpi(double sizeMm, double dpi)
{
    if (!(sizeMm > 0) || !(dpi > 0))
        return 0;
    return int(std::lround(sizeMm / 25.4 * dpi));
}

QImage engravingRaster(const QImage &seal, uint32_t inkBgr, const EngravingOptions &options)
{
    if (seal.isNull())
        return {};
    const QImage src = seal.convertToFormat(QImage::Format_RGB32);
    const int margin = options.marginMm > 0 ? pixelsAtDpi(options.marginMm, options.dpi) : 0;
    const int w = src.width() + 2 * margin, h = src.height() + 2 * margin;
    QImage out(w, h, QImage::Format_Mono);
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const uint8_t paper = options.negative ? 0xFF : 0x00;
    for (int y = 0; y < h; ++y)
        std::memset(out.scanLine(y), paper, size_t(out.bytesPerLine()));

    QRgb last = 0;
    bool lastInk = false, have = false;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *line = out.scanLine(y + margin);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = in[x] | 0xFF000000;
            if (!have || p != last) {
                last = p;
                lastInk = inkPixel(p, inkBgr).alpha >= 128;
                have = true;
            }
            if (!lastInk)
                continue;
            const int ox = margin + (options.mirror ? src.width() - 1 - x : x);
            line[ox >> 3] ^= uchar(0x80 >> (ox & 7));
        }
    }
    const int dpm = int(std::lround(options.dpi / 0.0254));
    out.setDotsPerMeterX(dpm);
    out.setDotsPerMeterY(dpm);
    return out;
}

} // namespace velunor
