#include "render/glyphrenderer.h"

#include "document/colourref.h"
#include "text/sealfonts.h"

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velunor {

namespace {

// The measuring canvas holds a font of 1000 points at 96 dots per inch.
constexpr int MeasuringPixelSize = 1333;
// The drift calibration draws the digit zero at 30 points.
constexpr int CalibrationPixelSize = 40;
constexpr uint32_t WhiteBgr = 0xFFFFFF;

int32_t firstBlackRow(const QImage &image, int column)
{
    for (int y = 0; y < image.height(); ++y) {
        if ((image.pixel(column, y) & 0xFFFFFFu) == 0)
            return y;
    }
    return image.height();
}

} // namespace

GlyphRenderer::GlyphRenderer(int32_t sealSizeMm, uint32_t inkColor)
    : m_sealSizeMm(sealSizeMm), m_inkColor(inkColor & 0xFFFFFF)
{
    ensureSealFonts();
}

void GlyphRenderer::invalidateCalibration()
{
    m_calibrated = false;
    m_calibratedFontName.clear();
}

FontFace GlyphRenderer::faceOf(const GlyphRecord &glyph, const QString &family)
{
    return FontFace{family, glyph.bold, glyph.italic, glyph.underline, glyph.strikeOut};
}

TextExtent GlyphRenderer::measureText(const FontFace &face, const QString &text)
{
    const QString key =
        face.family + QLatin1Char('|') + QChar(u'0' + face.bold) + QChar(u'0' + face.italic) + QLatin1Char('|') + text;
    if (auto it = m_extents.constFind(key); it != m_extents.constEnd())
        return *it;
    const QFont font = makeFont(face, MeasuringPixelSize);
    const QFontMetrics fm(font);
    TextExtent extent;
    extent.width = int32_t(std::lround(QFontMetricsF(font).horizontalAdvance(text)));
    extent.height = fm.ascent() + fm.descent();
    m_extents.insert(key, extent);
    return extent;
}

TextExtent GlyphRenderer::measure(const GlyphRecord &glyph)
{
    const ResolvedGlyph resolved = resolveGlyph(glyph.fontName, glyph.charset, glyph.ch);
    return measureText(faceOf(glyph, resolved.family), resolved.text);
}

long double GlyphRenderer::getcharl(const GlyphRecord &glyph, int32_t sizePx, int32_t widthPercent,
                                    int32_t heightPercent)
{
    Q_UNUSED(sizePx);
    Q_UNUSED(heightPercent);
    const TextExtent e = measure(glyph);
    if (e.height == 0)
        return 0.0L;
    return static_cast<long double>(e.width) * glyph.sizeMm / e.height * widthPercent / 100;
}

GlyphLayout GlyphRenderer::layout(const GlyphRecord &glyph, const GlyphPlacement &placement)
{
    const TextExtent e = measure(glyph);
    return layoutGlyph(placement, m_sealSizeMm, glyph.sizeMm, e.width, e.height, m_rotationDriftRatio);
}

struct GlyphRenderer::PreparedGlyph {
    int32_t x = 0;
    int32_t y = 0;
    QString text;
    CellFont font;
    uint32_t color = 0;
};

std::optional<GlyphRenderer::PreparedGlyph> GlyphRenderer::prepare(const GlyphRecord &glyph,
                                                                   const GlyphPlacement &placement)
{
    if (!m_calibrated || glyph.fontName != m_calibratedFontName)
        calibrateRotationDrift(glyph.fontName, glyph.charset);
    m_calibratedFontName = glyph.fontName;
    m_calibrated = true;

    uint32_t color = glyph.usesInkColor() ? m_inkColor : glyph.color & 0xFFFFFF;
    const GlyphLayout g = layout(glyph, placement);
    // A cell of no height or width draws nothing (the font engine would otherwise fall back to
    // its default size).
    if (g.cell.h <= 0 || g.cell.w <= 0 || g.cell.h0 <= 0)
        return std::nullopt;
    if (placement.white)
        color = WhiteBgr;
    const ResolvedGlyph resolved = resolveGlyph(glyph.fontName, glyph.charset, glyph.ch);
    int32_t used = 0;
    CellFont font = fittedFont(g.escapement, resolved, faceOf(glyph, resolved.family),
                               GlyphCellPaint{g.cell.h0, g.cell.w, g.cell.h, color}, true, &used);
    return PreparedGlyph{g.xr, g.yr, resolved.text, std::move(font), color};
}

void GlyphRenderer::putchar(const GlyphRecord &glyph, const GlyphPlacement &placement, QPainter &canvas)
{
    if (const std::optional<PreparedGlyph> p = prepare(glyph, placement))
        p->font.draw(canvas, p->x, p->y, p->text, toQColor(p->color));
}

void GlyphRenderer::putchar(const GlyphRecord &glyph, const GlyphPlacement &placement, SealCanvas &canvas)
{
    if (const std::optional<PreparedGlyph> p = prepare(glyph, placement))
        p->font.draw(canvas, p->x, p->y, p->text, p->color);
}

CellFont GlyphRenderer::fittedFont(int32_t escapement, const ResolvedGlyph &text, const FontFace &face,
                                   const GlyphCellPaint &paint, bool nudge, int32_t *used)
{
    const int32_t e = nudge ? nudgedEscapement(escapement) : escapement;
    *used = e;

    // The engine scales a font by cell height and average character width; the average width
    // that makes this one character paint.w wide is found with two probes.
    const CellFont probe1(FontRequest{face, paint.h0, 0, e}, m_cellSizes);
    m_probeWidth1 = probe1.textWidth(text.text);
    const CellFont probe2(FontRequest{face, paint.h0, m_probeWidth1, e}, m_cellSizes);
    m_probeWidth2 = probe2.textWidth(text.text);
    if (m_probeWidth2 == 0)
        m_probeWidth2 = 1;
    m_averageWidth = paint.w * m_probeWidth1 / m_probeWidth2;
    return CellFont(FontRequest{face, paint.h, m_averageWidth, e}, m_cellSizes);
}

int32_t GlyphRenderer::drawRotatedGlyph(QPainter &canvas, int32_t x, int32_t y, int32_t escapement,
                                        const ResolvedGlyph &text, const FontFace &face, const GlyphCellPaint &paint,
                                        bool nudge)
{
    int32_t used = 0;
    const CellFont font = fittedFont(escapement, text, face, paint, nudge, &used);
    font.draw(canvas, x, y, text.text, toQColor(paint.color));
    return used;
}

void GlyphRenderer::calibrateRotationDrift(const QString &fontName, uint8_t charset)
{
    Q_UNUSED(charset);
    ++m_calibrationCount;
    const FontFace face{resolveFamily(fontName)};
    // The drawing measures the same for a face every time; text that alternates faces would
    // otherwise draw the two probe digits at every change of face.
    if (auto known = m_measuredDrift.constFind(face.family); known != m_measuredDrift.constEnd()) {
        m_rotationDriftRatio = *known;
        return;
    }
    const ResolvedGlyph zero{face.family, QStringLiteral("0")};
    const int32_t th = cellHeightAt(face, CalibrationPixelSize);
    if (th <= 0) {
        m_rotationDriftRatio = 0.0;
        m_measuredDrift.insert(face.family, 0.0);
        return;
    }
    const GlyphCellPaint paint{th, th, th, 0x000000};
    if (m_scratch.width() != th || m_scratch.height() != th)
        m_scratch = QImage(th, th, QImage::Format_RGB32);

    auto drawnRow = [&](int32_t escapement) {
        m_scratch.fill(Qt::white);
        QPainter painter(&m_scratch);
        drawRotatedGlyph(painter, 0, 0, escapement, zero, face, paint, false);
        painter.end();
        return firstBlackRow(m_scratch, th / 2);
    };
    const int32_t r1 = drawnRow(-1);
    const int32_t r2 = drawnRow(0);
    m_rotationDriftRatio = double(std::abs(r1 - r2)) / th;
    m_measuredDrift.insert(face.family, m_rotationDriftRatio);
}

} // namespace velunor
