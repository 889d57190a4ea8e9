#include "output/engraving.h"

#include "output/transparency.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velunor {

int pixelsAtDpi(double sizeMm, double dpi)
{
    if (!(sizeMm > 0) || !(dpi > 0))
        return 0;
    return int(std::lround(sizeMm / 25.4 * dpi));
}

EngravingFrame engravingFrame(double sealSizeMm, const EngravingOptions &options)
{
    EngravingFrame f;
    f.seal = pixelsAtDpi(sealSizeMm, options.dpi);
    const double margin = options.marginMm > 0 ? options.marginMm : 0;
    f.side = std::max(f.seal, pixelsAtDpi(sealSizeMm + 2 * margin, options.dpi));
    f.offset = (f.side - f.seal) / 2;
    return f;
}

QImage blankEngraving(const EngravingFrame &frame, const EngravingOptions &options)
{
    QImage out(frame.side, frame.side, QImage::Format_Mono);
    if (out.isNull())
        return out;
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    out.fill(options.negative ? 1 : 0);
    const int dpm = int(std::lround(options.dpi / 0.0254));
    out.setDotsPerMeterX(dpm);
    out.setDotsPerMeterY(dpm);
    return out;
}

void markEngravingInk(QImage &engraving, const EngravingFrame &frame, const QImage &rows, int sealRow, uint32_t inkBgr,
                      const EngravingOptions &options)
{
    const QImage src = rows.format() == QImage::Format_RGB32 || rows.format() == QImage::Format_ARGB32
                           ? rows
                           : rows.convertToFormat(QImage::Format_RGB32);
    const int width = std::min(src.width(), frame.seal);
    QRgb last = 0;
    bool lastInk = false, have = false;
    for (int y = 0; y < src.height(); ++y) {
        const int outY = frame.offset + sealRow + y;
        if (outY < 0 || outY >= engraving.height())
            continue;
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *line = engraving.scanLine(outY);
        for (int x = 0; x < width; ++x) {
            const QRgb p = in[x] | 0xFF000000;
            if (!have || p != last) {
                last = p;
                lastInk = inkPixel(p, inkBgr).alpha >= 128;
                have = true;
            }
            if (!lastInk)
                continue;
            const int ox = frame.offset + (options.mirror ? frame.seal - 1 - x : x);
            line[ox >> 3] ^= uchar(0x80 >> (ox & 7));
        }
    }
}

QImage engravingRaster(const QImage &seal, uint32_t inkBgr, const EngravingOptions &options)
{
    if (seal.isNull() || !(options.dpi > 0))
        return {};
    EngravingFrame frame = engravingFrame(seal.width() * 25.4 / options.dpi, options);
    frame.seal = seal.width(); // the picture's own side, whatever the rounding
    frame.side = std::max(frame.side, frame.seal);
    frame.offset = (frame.side - frame.seal) / 2;
    QImage out = blankEngraving(frame, options);
    if (!out.isNull())
        markEngravingInk(out, frame, seal, 0, inkBgr, options);
    return out;
}

} // namespace velunor
