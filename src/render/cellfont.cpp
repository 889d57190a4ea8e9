#include "render/cellfont.h"

#include "render/sealcanvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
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
    // Rotated outlines gain nothing from hinting, and the byte-code interpreter dominates the
    // cost of every new size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int32_t cellHeightAt(const FontFace &face, int pixelSize)
{
    const QFontMetrics fm(makeFont(face, pixelSize));
    return fm.ascent() + fm.descent();
}

double SizedFace::advance(const QString &text)
{
    auto it = advances.constFind(text);
    if (it == advances.constEnd())
        it = advances.insert(text, QFontMetricsF(font).horizontalAdvance(text));
    return *it;
}

const QPainterPath &SizedFace::outline(const QString &text)
{
    auto it = outlines.find(text);
    if (it == outlines.end()) {
        // Qt's own outline of decorated text adds the lines to the glyph under the odd-even rule,
        // so wherever a line crosses a stroke the two cancel out. The glyph and its lines are
        // built apart and joined: a pixel is ink where either is.
        QFont plain = font;
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        QPainterPath path;
        path.addText(QPointF(0, ascent), plain, text);
        if (font.underline() || font.strikeOut()) {
            const QFontMetricsF fm(font);
            const double width = advance(text);
            QPainterPath lines;
            if (font.underline())
                lines.addRect(0, ascent + fm.underlinePos(), width, fm.lineWidth());
            if (font.strikeOut())
                lines.addRect(0, ascent - fm.strikeOutPos(), width, fm.lineWidth());
            path = path.united(lines);
        }
        it = outlines.insert(text, path);
    }
    return *it;
}

SizedFace &CellFontCache::sized(const FontFace &face, int pixelSize)
{
    const QString key = faceKey(face) + QChar(u'0' + face.underline) + QChar(u'0' + face.strikeOut) + QLatin1Char('|') +
                        QString::number(pixelSize);
    auto it = m_faces.find(key);
    if (it == m_faces.end()) {
        SizedFace f;
        f.font = makeFont(face, pixelSize);
        const QFontMetrics fm(f.font);
        f.ascent = fm.ascent();
        f.descent = fm.descent();
        f.averageWidth = QFontMetricsF(f.font).averageCharWidth();
        it = m_faces.emplace(key, std::move(f)).first;
    }
    return it->second;
}

int CellFontCache::pixelSizeForCell(const FontFace &face, int32_t cellHeight)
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
        const SizedFace &f = sized(FontFace{face.family, face.bold, face.italic}, candidate);
        const int32_t error = std::abs(f.ascent + f.descent - cellHeight);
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

CellFont::CellFont(const FontRequest &request, CellFontCache &cache) : m_request(request)
{
    if (request.cellHeight <= 0 || request.cellHeight > MaxCellPixels || !(request.averageWidth >= 0) ||
        request.averageWidth > MaxCellPixels)
        return;
    m_null = false;
    m_pixelSize = cache.pixelSizeForCell(request.face, request.cellHeight);
    m_sized = &cache.sized(request.face, m_pixelSize);
    const int naturalCell = m_sized->ascent + m_sized->descent;
    m_yScale = naturalCell > 0 ? double(request.cellHeight) / naturalCell : 1.0;
    if (request.averageWidth > 0) {
        // The average width is absolute: it replaces the face's own average character width.
        const double average = m_sized->averageWidth;
        m_xScale = average > 0 ? request.averageWidth / average : m_yScale;
    } else {
        m_xScale = m_yScale;
    }
}

const QFont &CellFont::font() const
{
    static const QFont none;
    return m_sized ? m_sized->font : none;
}

double CellFont::textWidth(const QString &text) const
{
    if (m_null)
        return 0.0;
    return m_sized->advance(text) * m_xScale;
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
    canvas.drawPath(m_sized->outline(text));
    canvas.restore();
}

void CellFont::draw(SealCanvas &canvas, int32_t x, int32_t y, const QString &text, uint32_t bgr) const
{
    if (m_null || text.isEmpty())
        return;
    // The same steps as the painter's translate, rotate and scale above, so the raster canvas
    // fills exactly the same pixels.
    QTransform transform;
    transform.translate(x, y);
    transform.rotate(-m_request.escapement / 10.0);
    transform.scale(m_xScale, m_yScale);
    canvas.glyph(m_sized->outline(text), transform, bgr);
}

} // namespace velunor
