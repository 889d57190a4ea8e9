#include "render/cellfont.h"

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velunor {

namespace {

QString faceKey(const FontFace &face)
{
    return face.family + QLatin1Char('|') + QChar(u'0' + face.bold) + QChar(u'0' + face.italic);
}

} // namespace

QFont makeFont(const FontFace &face, int pixelSize)
{
    QFont font(face.family);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setUnderline(face.underline);
    font.setStrikeOut(face.strikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

int32_t cellHeightAt(const FontFace &face, int pixelSize)
{
    const QFontMetrics fm(makeFont(face, pixelSize));
    return fm.ascent() + fm.descent();
}

int CellSizeCache::pixelSizeForCell(const FontFace &face, int32_t cellHeight)
{
    if (cellHeight <= 1)
        return 1;
    const QString key = faceKey(face);
    const QString sizeKey = key + QLatin1Char('|') + QString::number(cellHeight);
    if (auto it = m_sizes.constFind(sizeKey); it != m_sizes.constEnd())
        return *it;

    // Ascent + descent grows in proportion to the em size; start from that proportion and
    // look at the neighbouring sizes, since each of the two is rounded on its own.
    auto ratio = m_cellPerPixel.constFind(key);
    if (ratio == m_cellPerPixel.constEnd()) {
        const QFontMetricsF fm(makeFont(face, 1000));
        const double perPixel = (fm.ascent() + fm.descent()) / 1000.0;
        ratio = m_cellPerPixel.insert(key, perPixel > 0.01 ? perPixel : 1.0);
    }
    const int guess = std::clamp(int(std::lround(cellHeight / *ratio)), 1, MaxFontPixelSize);
    int best = guess;
    int32_t bestError = INT32_MAX;
    for (int candidate = std::max(1, guess - 2); candidate <= std::min(MaxFontPixelSize, guess + 2); ++candidate) {
        const int32_t error = std::abs(cellHeightAt(face, candidate) - cellHeight);
        if (error < bestError) {
            best = candidate;
            bestError = error;
        }
        if (error == 0)
            break;
    }
    m_sizes.insert(sizeKey, best);
    return best;
}

CellFont::CellFont(const FontRequest &request, CellSizeCache &sizes) : m_request(request)
{
    if (request.cellHeight <= 0 || request.cellHeight > MaxCellPixels || !(request.averageWidth >= 0)
        || request.averageWidth > MaxCellPixels)
        return;
    m_null = false;
    m_pixelSize = sizes.pixelSizeForCell(request.face, request.cellHeight);
    m_font = makeFont(request.face, m_pixelSize);
    const QFontMetrics fm(m_font);
    m_ascent = fm.ascent();
    const int naturalCell = fm.ascent() + fm.descent();
    m_yScale = naturalCell > 0 ? double(request.cellHeight) / naturalCell : 1.0;
    if (request.averageWidth > 0) {
        // The average width is absolute: it replaces the face's own average character width.
        const qreal average = QFontMetricsF(m_font).averageCharWidth();
        m_xScale = average > 0 ? request.averageWidth / average : m_yScale;
    } else {
        m_xScale = m_yScale;
    }
}

double CellFont::textWidth(const QString &text) const
{
    if (m_null)
        return 0.0;
    return QFontMetricsF(m_font).horizontalAdvance(text) * m_xScale;
}

void CellFont::draw(QPainter &canvas, int32_t x, int32_t y, const QString &text, const QColor &color) const
{
    if (m_null || text.isEmpty())
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setRenderHint(QPainter::TextAntialiasing, false);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.translate(x, y);
    // Escapement turns counter-clockwise as seen; Qt's rotate() turns clockwise on screen.
    canvas.rotate(-m_request.escapement / 10.0);
    canvas.scale(m_xScale, m_yScale);
    // The outline includes underline and strike-out.
    QPainterPath outline;
    outline.addText(QPointF(0, m_ascent), m_font, text);
    canvas.drawPath(outline);
    canvas.restore();
}

} // namespace velunor
