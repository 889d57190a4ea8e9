#include "fit/textfit.h"

#include "document/sealdocument.h"
#include "render/glyphassembly.h"
#include "render/glyphrenderer.h"
#include "render/outlineregion.h"
#include "render/preview.h"
#include "render/renderlog.h"
#include "render/sealhits.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace velunor {

namespace {

// Lengths come from the geometry, not from pixels: a small picture is enough for the log.
constexpr int LogPictureSide = 64;
// The centre text is measured from its pixels at this resolution.
constexpr double CentrePixelsPerMm = 20;
constexpr int MaxCentreSide = 1600;

RenderLog renderLog(const SealDocument &doc)
{
    QImage picture(LogPictureSide, LogPictureSide, QImage::Format_RGB32);
    RenderLog log;
    preview(doc, picture, false, {}, &log);
    return log;
}

struct RunMeasure {
    long double advance = 0; // at 100 %
    int glyphs = 0;
    long double letterAdvance = 0;
    int letters = 0;
};

RunMeasure measure(GlyphRenderer &renderer, const std::vector<GlyphRecord> &run)
{
    RunMeasure m;
    for (const GlyphRecord &g : run) {
        const long double adv = renderer.getcharl(g, 0, 100, 100);
        m.advance += adv;
        ++m.glyphs;
        if (!g.ch.isSpace()) {
            m.letterAdvance += adv;
            ++m.letters;
        }
    }
    return m;
}

// Whether picture has ink outside the allowed (black) area that rest does not have.
bool hasInk(const QImage &picture, const QImage &allowed, const QImage &rest)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const auto *a = reinterpret_cast<const QRgb *>(allowed.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(rest.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((p[x] & 0xFFFFFFu) != (r[x] & 0xFFFFFFu) && (a[x] & 0xFFFFFFu) == 0xFFFFFFu)
                return true;
        }
    }
    return false;
}

} // namespace

RingFit fitRingWidth(const SealDocument &doc, int ring)
{
    RingFit fit;
    if (ring < 1 || ring > RingLineCount)
        return fit;
    fit.widthPercent = doc.ringLine(ring).charWidthPercent;
    const RenderLog log = renderLog(doc);
    GlyphRenderer renderer(doc.sealSizeMm, 0);
    const long double spacing = doc.autoDistribution ? 0 : doc.ringCharSpacingMm;

    long double best = MaxFitWidthPercent;
    bool any = false;
    for (const LaidStretch &s : log.stretches) {
        if (s.ring != ring)
            continue;
        const RunMeasure top = measure(renderer, s.top), bottom = measure(renderer, s.bottom);
        const bool hasTop = top.letters > 0, hasBottom = bottom.letters > 0;
        if (!hasTop && !hasBottom)
            continue;
        any = true;
        // Gaps between glyphs that the width does not scale (without auto distribution).
        const long double fixed = spacing * ((hasTop ? top.glyphs - 1 : 0) + (hasBottom ? bottom.glyphs - 1 : 0));
        const long double oneChar = (top.letterAdvance + bottom.letterAdvance) / (top.letters + bottom.letters);
        // Where the texts meet: two meeting points when both run round the contour, one when a
        // text meets its own start; a side keeps half a character at either end.
        const int meetings = s.wholeContour ? int(hasTop) + int(hasBottom) : 1;
        const long double needed = top.advance + bottom.advance + meetings * oneChar;
        if (needed <= 0)
            continue;
        best = std::min(best, 100 * (s.lengthMm - fixed) / needed);
    }
    if (!any)
        return fit;
    fit.fits = best >= MinFitWidthPercent;
    fit.widthPercent = std::clamp(int(std::floor(best + 1e-9L)), MinFitWidthPercent, MaxFitWidthPercent);
    return fit;
}

CentreFit fitCentreText(const SealDocument &doc, double marginMm)
{
    CentreFit fit;
    fit.mmPerPoint = doc.centreMmPerPoint;
    if (doc.centreText.plainText().trimmed().isEmpty() || doc.sealSizeMm <= 0)
        return fit;
    const double offset = renderLog(doc).freeCentreOffsetMm;
    const int side = std::min(MaxCentreSide, int(std::lround(doc.sealSizeMm * CentrePixelsPerMm)));
    const QImage allowed = outlineRegion(doc, side, offset + marginMm);

    // The centre block's place does not depend on anything else drawn, so the rings are left
    // out, and what else is drawn (frame, bands, lines) is taken from a render without it.
    SealDocument alone = doc;
    alone.topText.clear();
    alone.bottomText.clear();
    auto render = [&](const SealDocument &d, RenderLog *log = nullptr) {
        QImage picture(side, side, QImage::Format_RGB32);
        preview(d, picture, false, {}, log);
        return picture;
    };
    SealDocument empty = alone;
    empty.centreText.clear();
    const QImage rest = render(empty);
    auto fitsAt = [&](double mmPerPoint) {
        SealDocument trial = alone;
        trial.centreMmPerPoint = mmPerPoint;
        RenderLog log;
        const QImage picture = render(trial, &log);
        // Letters drawn so large that their ink misses the picture leave nothing to see outside
        // the centre: every letter's cell must lie in the picture, its middle in the centre.
        int letters = 0;
        for (const PlacedGlyph &g : log.glyphs) {
            if (g.sample >= 0 || g.glyph.ch.isSpace())
                continue;
            ++letters;
            const QRectF cell = glyphCell(g.layout).boundingRect();
            const QPoint middle = cell.center().toPoint();
            if (cell.left() < 0 || cell.top() < 0 || cell.right() > side || cell.bottom() > side ||
                !allowed.rect().contains(middle) || (allowed.pixel(middle) & 0xFFFFFFu) == 0xFFFFFFu)
                return false;
        }
        return letters > 0 && !hasInk(picture, allowed, rest);
    };

    double low = 0.001, high = 5.0;
    if (!fitsAt(low)) {
        fit.fits = false;
        fit.mmPerPoint = low;
        return fit;
    }
    if (fitsAt(high)) {
        fit.mmPerPoint = high;
        return fit;
    }
    while (high - low > 0.0005) {
        const double mid = (low + high) / 2;
        (fitsAt(mid) ? low : high) = mid;
    }
    fit.mmPerPoint = std::floor(low * 1000) / 1000;
    return fit;
}

QList<int> fitAllText(SealDocument &doc, double marginMm)
{
    QList<int> failed;
    const int rings = std::min(RingLineCount, std::max(textLineCount(doc.topText), textLineCount(doc.bottomText)));
    for (int n = 1; n <= rings; ++n) {
        const RingFit fit = fitRingWidth(doc, n);
        doc.ringLine(n).charWidthPercent = fit.widthPercent;
        if (!fit.fits)
            failed.append(n);
    }
    const CentreFit centre = fitCentreText(doc, marginMm);
    doc.centreMmPerPoint = centre.mmPerPoint;
    if (!centre.fits)
        failed.append(0);
    return failed;
}

} // namespace velunor
