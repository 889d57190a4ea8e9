#include "output/engravingbands.h"

#include "document/sealdocument.h"
#include "output/outputsize.h"
#include "output/transparency.h"
#include "render/rastersealcanvas.h"
#include "render/sealcanvas.h"

#include <QLocale>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velunor {

namespace {

constexpr uint32_t White = 0xFFFFFF;

// A seal canvas of side × side pixels of which only rows [top, top + band height) are kept:
// every call is moved up by top onto the band's own picture. Whole-pixel moves leave the raster
// rules' pixels as they are, so the band holds the same pixels as those rows of a whole drawing.
class BandCanvas final : public SealCanvas {
public:
    BandCanvas(int side, int top, QImage &band) : m_side(side), m_top(top), m_raster(band), m_canvas(m_raster) {}

    int width() const override { return m_side; }
    int height() const override { return m_side; }
    void setPenColour(uint32_t bgr) override { m_canvas.setPenColour(bgr); }
    void setBrushColour(uint32_t bgr) override { m_canvas.setBrushColour(bgr); }
    void fill(uint32_t bgr) override { m_canvas.fill(bgr); }
    void polygon(std::span<const QPoint> points) override
    {
        m_points.assign(points.begin(), points.end());
        for (QPoint &p : m_points)
            p.setY(int(std::clamp<int64_t>(int64_t(p.y()) - m_top, INT_MIN, INT_MAX)));
        m_canvas.polygon(m_points);
    }
    void ellipse(int left, int top, int right, int bottom) override
    {
        m_canvas.ellipse(left, shifted(top), right, shifted(bottom));
    }
    void stretch(const QImage &source, const QRect &dest, RasterOp op) override
    {
        m_canvas.stretch(source, moved(dest), op);
    }
    void stretchInk(const QImage &mask, const QRect &dest, uint32_t bgr) override
    {
        m_canvas.stretchInk(mask, moved(dest), bgr);
    }
    void glyph(const QPainterPath &outline, const QTransform &transform, uint32_t bgr) override
    {
        m_canvas.glyph(outline, transform * QTransform::fromTranslate(0, -m_top), bgr);
    }
    void underlay(const QImage &picture, const QRect &dest) override { m_canvas.underlay(picture, moved(dest)); }
    void finish() override { m_canvas.finish(); }

private:
    int shifted(int y) const { return int(std::clamp<int64_t>(int64_t(y) - m_top, INT_MIN, INT_MAX)); }
    QRect moved(const QRect &r) const { return QRect(r.left(), shifted(r.top()), r.width(), r.height()); }

    int m_side;
    int m_top;
    RasterCanvas m_raster;
    RasterSealCanvas m_canvas;
    std::vector<QPoint> m_points;
};

QString number(double value)
{
    QLocale russian(QLocale::Russian);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    return russian.toString(value, 'g', 6);
}

} // namespace

QString engravingSizeProblem(double sealSizeMm, const EngravingOptions &options)
{
    const EngravingFrame frame = engravingFrame(sealSizeMm, options);
    if (!(sealSizeMm > 0) || !(options.dpi > 0) || (frame.seal >= MinOutputSide && frame.side <= MaxEngravingSide))
        return {};
    const double margin = std::max(0.0, options.marginMm);
    const double lowest = std::ceil((MinOutputSide - 0.5) * 25.4 / sealSizeMm);
    const double highest = std::floor((MaxEngravingSide + 0.5) * 25.4 / (sealSizeMm + 2 * margin) - 1e-9);
    return QStringLiteral("гравировка %1 dpi — это %2 точек на сторону, а допустимо от %3 до %4 (одна картинка "
                          "в 1 бит занимает до 128 МБ); для этой печати — от %5 до %6 dpi")
        .arg(number(options.dpi))
        .arg(frame.side)
        .arg(MinOutputSide)
        .arg(MaxEngravingSide)
        .arg(number(lowest))
        .arg(number(std::max(highest, lowest)));
}

QImage engraveDesign(const SealDocument &doc, const EngravingOptions &options, const ProgressCallback &progress,
                     EngravingBandStats *stats, int bandRows)
{
    if (!engravingSizeProblem(doc.sealSizeMm, options).isEmpty())
        return {};
    const EngravingFrame frame = engravingFrame(doc.sealSizeMm, options);
    if (frame.seal <= 0)
        return {};
    QImage out = blankEngraving(frame, options);
    if (out.isNull())
        return {};
    const int n = frame.seal;
    if (bandRows <= 0)
        bandRows = int(std::clamp<qsizetype>(EngravingBandBytes / (qsizetype(n) * 4), 16, n));
    bandRows = std::min(bandRows, n);
    QImage band(n, bandRows, QImage::Format_RGB32);
    if (band.isNull())
        return {};
    if (stats) {
        *stats = {};
        stats->bandBytes = band.sizeInBytes();
        stats->pictureBytes = out.sizeInBytes();
    }
    for (int top = 0; top < n; top += bandRows) {
        if (progress)
            progress(QStringLiteral("Рисование печати: "), int(int64_t(top) * 100 / n));
        const int rows = std::min(bandRows, n - top);
        if (rows != band.height())
            band = band.copy(0, 0, n, rows);
        BandCanvas canvas(n, top, band);
        composeSeal(doc, canvas, true);
        markEngravingInk(out, frame, band, top, doc.inkColor, options);
        if (stats)
            ++stats->bands;
    }
    return out;
}

QImage engraveEnlargedRaster(const QImage &raster, double sealSizeMm, uint32_t inkBgr, const EngravingOptions &options)
{
    if (raster.isNull() || !engravingSizeProblem(sealSizeMm, options).isEmpty())
        return {};
    const EngravingFrame frame = engravingFrame(sealSizeMm, options);
    QImage out = blankEngraving(frame, options);
    if (out.isNull() || frame.seal <= 0)
        return {};
    // Ink coverage of the raster, a byte a pixel.
    const QImage src = raster.convertToFormat(QImage::Format_RGB32);
    const int sw = src.width(), sh = src.height();
    std::vector<uint8_t> cover(size_t(sw) * size_t(sh));
    for (int y = 0; y < sh; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < sw; ++x)
            cover[size_t(y) * size_t(sw) + size_t(x)] = uint8_t(inkPixel(in[x] | 0xFF000000, inkBgr).alpha);
    }
    const int n = frame.seal;
    // Pixel centres map to pixel centres: s = (d + 0.5) × source / n − 0.5.
    struct Tap {
        int i0, i1;
        double t;
    };
    auto taps = [n](int d, int size) {
        const double s = std::clamp((d + 0.5) * size / n - 0.5, 0.0, double(size - 1));
        const int i0 = int(s);
        return Tap{i0, std::min(i0 + 1, size - 1), s - i0};
    };
    std::vector<Tap> columns(size_t(n), Tap{});
    for (int x = 0; x < n; ++x)
        columns[size_t(x)] = taps(x, sw);
    for (int y = 0; y < n; ++y) {
        const Tap row = taps(y, sh);
        const uint8_t *r0 = cover.data() + size_t(row.i0) * size_t(sw);
        const uint8_t *r1 = cover.data() + size_t(row.i1) * size_t(sw);
        uchar *line = out.scanLine(frame.offset + y);
        for (int x = 0; x < n; ++x) {
            const Tap &c = columns[size_t(x)];
            const double top = r0[c.i0] + (r0[c.i1] - r0[c.i0]) * c.t;
            const double bottom = r1[c.i0] + (r1[c.i1] - r1[c.i0]) * c.t;
            if (top + (bottom - top) * row.t < 127.5)
                continue;
            const int ox = frame.offset + (options.mirror ? n - 1 - x : x);
            line[ox >> 3] ^= uchar(0x80 >> (ox & 7));
        }
    }
    return out;
}

} // namespace velunor
