#include "render/sealhits.h"

#include <QPainterPath>
#include <QTransform>
#include <limits>

namespace velunor {

namespace {

SealElementKind kindOf(const PlacedGlyph &g)
{
    if (g.sample < 0)
        return SealElementKind::CentreText;
    return g.placement.flip ? SealElementKind::RingBottomText : SealElementKind::RingTopText;
}

} // namespace

QPolygonF glyphCell(const GlyphLayout &layout)
{
    // As the glyph is drawn: its cell's top-left corner at the reference point, turned by the
    // escapement (counter-clockwise as seen, in tenths of a degree).
    QTransform t;
    t.translate(layout.xr, layout.yr);
    t.rotate(-layout.escapement / 10.0);
    return t.map(QPolygonF(QRectF(0, 0, layout.cell.w, layout.cell.h)));
}

SealElement elementAt(const RenderLog &log, QPointF point)
{
    SealElement best;
    double bestDistance = std::numeric_limits<double>::max();
    for (const PlacedGlyph &g : log.glyphs) {
        if (g.glyph.ch.isSpace() && g.sample < 0 && g.glyph.sizeMm < 0.001)
            continue; // the stand-in of an empty centre line
        const QPolygonF cell = glyphCell(g.layout);
        if (!cell.containsPoint(point, Qt::OddEvenFill))
            continue;
        const QPointF centre = cell.boundingRect().center();
        const double d = QLineF(centre, point).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = {kindOf(g), g.line, g.charIndex, g.glyph.ch, cell};
        }
    }
    if (!best.isNone())
        return best;
    // The picture drawn last lies on top.
    for (auto it = log.pictures.rbegin(); it != log.pictures.rend(); ++it) {
        if (it->rect.contains(point))
            return {SealElementKind::CentrePicture, it->slot, -1, QChar(), QPolygonF(it->rect)};
    }
    return {};
}

QPainterPath elementShape(const RenderLog &log, const SealElement &element)
{
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    if (element.kind == SealElementKind::CentrePicture) {
        shape.addPolygon(element.outline);
        return shape;
    }
    for (const PlacedGlyph &g : log.glyphs) {
        if (kindOf(g) == element.kind && g.line == element.line) {
            QPolygonF cell = glyphCell(g.layout);
            cell << cell.front();
            shape.addPolygon(cell);
        }
    }
    return shape;
}

QString elementName(const SealElement &element)
{
    const QString letter =
        element.ch.isNull() || element.ch.isSpace() ? QString() : QStringLiteral(": «%1»").arg(element.ch);
    switch (element.kind) {
    case SealElementKind::None:
        return {};
    case SealElementKind::RingTopText:
        return QStringLiteral("Строка %1, верхний текст").arg(element.line) + letter;
    case SealElementKind::RingBottomText:
        return QStringLiteral("Строка %1, нижний текст").arg(element.line) + letter;
    case SealElementKind::CentreText:
        return QStringLiteral("Центр, строка %1").arg(element.line) + letter;
    case SealElementKind::CentrePicture:
        return QStringLiteral("Рисунок %1").arg(element.line);
    }
    return {};
}

} // namespace velunor
