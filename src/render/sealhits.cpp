/*
 * Hit-tests a drawn seal against the record its render kept, in the render's pixels, converting to
 * millimetres through pixelsPerMm. elementAt tries letter cells first and falls back to
 * lineOrPictureAt, which measures how far inside the outline the point lies to find a stroke band,
 * then tries pictures. elementShape rebuilds the area to highlight for a found element: its stored
 * rectangle for a picture, the ring between two inset outlines for a line, or every cell of a text
 * line. elementName turns an element into its label for the user.
 */
#include "render/sealhits.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velunor {

namespace {

SealElementKind kindOf(const PlacedGlyph &g)
{
    // A negative sample marks a centre glyph; for ring glyphs, placement.flip separates the lower
    // text from the upper.
    if (g.sample < 0)
        return SealElementKind::CentreText;
    return g.placement.flip ? SealElementKind::RingBottomText : SealElementKind::RingTopText;
}

// How far inside the outline a point lies, in millimetres (negative just outside it).
double inwardDistanceMm(const RenderLog &log, QPointF point)
{
    double nearest = std::numeric_limits<double>::max();
    const qsizetype n = log.outline.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = log.outline[i], b = log.outline[(i + 1) % n];
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        // The point is projected onto each edge with t clamped to 0..1, so the nearest point stays
        // on the segment; a zero-length edge measures to its start.
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, QLineF(point, a + t * ab).length());
    }
    const double mm = nearest / log.pixelsPerMm;
    // The sign comes from containment: at 10 px/mm, a point 25 px inside gives 2.5, and the same
    // point outside gives −2.5.
    return log.outline.containsPoint(point, Qt::WindingFill) ? mm : -mm;
}

SealElement strokeAt(const RenderLog &log, QPointF point)
{
    // With fewer than three vertices or no scale, no band can be measured, and the division by
    // pixelsPerMm is never reached.
    if (log.outline.size() < 3 || log.pixelsPerMm <= 0)
        return {};
    const double d = inwardDistanceMm(log, point);
    // A pixel and a half either side, so thin lines can be pointed at.
    const double slack = 1.5 / log.pixelsPerMm;
    const PlacedStroke *best = nullptr;
    double bestMiss = std::numeric_limits<double>::max();
    for (const PlacedStroke &s : log.strokes) {
        // A stroke covers inward distances startMm..startMm+widthMm; for start 1, width 0.5 at 10
        // px/mm the slack is 0.15, so d from 0.85 to 1.65 hits it.
        if (s.widthMm <= 0 || d < s.startMm - slack || d > s.startMm + s.widthMm + slack)
            continue;
        // Overlapping bands go to the one whose middle is nearest; on a tie the earlier stroke
        // stays, since the test is strict.
        const double miss = std::abs(d - (s.startMm + s.widthMm / 2));
        if (miss < bestMiss) {
            bestMiss = miss;
            best = &s;
        }
    }
    if (!best)
        return {};
    // Kinds other than FrameLine and Underline become InnerLine; strokeBand repeats this mapping,
    // so both must change together.
    const SealElementKind kind = best->kind == PlacedStroke::FrameLine   ? SealElementKind::FrameLine
                                 : best->kind == PlacedStroke::Underline ? SealElementKind::Underline
                                                                         : SealElementKind::InnerLine;
    // Index −1 and a null char mark a non-letter; the outline stays empty because elementShape
    // rebuilds the band.
    return {kind, best->line, -1, QChar(), {}};
}

// The outline moved inward by a distance in pixels, corner by corner (mitred).
QPolygonF inset(const QPolygonF &outline, double distance)
{
    const qsizetype n = outline.size();
    double area = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = outline[i], b = outline[(i + 1) % n];
        // Twice the signed (shoelace) area; its sign tells which way the outline winds.
        area += a.x() * b.y() - b.x() * a.y();
    }
    const double inward = area > 0 ? 1 : -1; // y grows downwards
    auto normal = [&](QPointF a, QPointF b) {
        const QPointF e = b - a;
        const double length = std::hypot(e.x(), e.y());
        return length > 0 ? QPointF(-e.y(), e.x()) * (inward / length) : QPointF();
    };
    QPolygonF moved;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        const QPointF n1 = normal(prev, here), n2 = normal(here, next);
        // For a straight run the normals match, giving 2 and a move of exactly distance; a right
        // angle gives 1, moving the corner distance from both edges. Below 0.1 the edges nearly
        // reverse and the mitre would shoot off, so only the next edge's normal is used.
        const double cosine = 1 + QPointF::dotProduct(n1, n2);
        moved << (cosine > 0.1 ? here + (n1 + n2) * (distance / cosine) : here + n2 * distance);
    }
    return moved;
}

// The band of a line: what lies between its two distances from the outline.
QPainterPath strokeBand(const RenderLog &log, const SealElement &element)
{
    for (const PlacedStroke &s : log.strokes) {
        const SealElementKind kind = s.kind == PlacedStroke::FrameLine   ? SealElementKind::FrameLine
                                     : s.kind == PlacedStroke::Underline ? SealElementKind::Underline
                                                                         : SealElementKind::InnerLine;
        if (kind != element.kind || s.line != element.line)
            continue;
        QPainterPath band;
        // Odd-even fill cuts the inner polygon out of the outer one, leaving only the band between
        // them.
        band.setFillRule(Qt::OddEvenFill);
        // The edge at startMm is the band's outer side; startMm plus widthMm is its inner side.
        band.addPolygon(inset(log.outline, s.startMm * log.pixelsPerMm));
        band.closeSubpath();
        band.addPolygon(inset(log.outline, (s.startMm + s.widthMm) * log.pixelsPerMm));
        band.closeSubpath();
        return band;
    }
    return {};
}

} // namespace

QPolygonF glyphCell(const GlyphLayout &layout)
{
    // As the glyph is drawn: its cell's top-left corner at the reference point, turned by the
    // escapement (counter-clockwise as seen, in tenths of a degree).
    QTransform t;
    t.translate(layout.xr, layout.yr);
    // QTransform's positive angle turns clockwise on a y-down screen, hence the negation.
    t.rotate(-layout.escapement / 10.0);
    return t.map(QPolygonF(QRectF(0, 0, layout.cell.w, layout.cell.h)));
}

SealElement elementAt(const RenderLog &log, QPointF point)
{
    SealElement best;
    double bestDistance = std::numeric_limits<double>::max();
    for (const PlacedGlyph &g : log.glyphs) {
        // Skipped only when all three hold: a space, a centre glyph, and a size under 0.001 mm.
        if (g.glyph.ch.isSpace() && g.sample < 0 && g.glyph.sizeMm < 0.001)
            continue; // the stand-in of an empty centre line
        const QPolygonF cell = glyphCell(g.layout);
        if (!cell.containsPoint(point, Qt::OddEvenFill))
            continue;
        const QPointF centre = cell.boundingRect().center();
        const double d = QLineF(centre, point).length();
        // Among containing cells the nearest centre wins; ties keep the glyph placed first.
        if (d < bestDistance) {
            bestDistance = d;
            best = {kindOf(g), g.line, g.charIndex, g.glyph.ch, cell};
        }
    }
    // A letter always beats any line or picture under it.
    if (!best.isNone())
        return best;
    return lineOrPictureAt(log, point);
}

SealElement lineOrPictureAt(const RenderLog &log, QPointF point)
{
    if (SealElement line = strokeAt(log, point); !line.isNone())
        return line;
    // The picture drawn last lies on top.
    for (auto it = log.pictures.rbegin(); it != log.pictures.rend(); ++it) {
        // A picture's slot is carried in line, and its rectangle becomes the outline.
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
        // The rectangle comes from the element itself, so it must be one returned by a hit test.
        shape.addPolygon(element.outline);
        return shape;
    }
    if (element.kind == SealElementKind::FrameLine || element.kind == SealElementKind::Underline ||
        element.kind == SealElementKind::InnerLine)
        return strokeBand(log, element);
    for (const PlacedGlyph &g : log.glyphs) {
        // Every glyph of that kind and line is added, so the shape covers the whole text line, not
        // just the letter hit.
        if (kindOf(g) == element.kind && g.line == element.line) {
            QPolygonF cell = glyphCell(g.layout);
            // The first corner is repeated to close each cell.
            cell << cell.front();
            shape.addPolygon(cell);
        }
    }
    return shape;
}

QString elementName(const SealElement &element)
{
    // Lines and pictures carry a null char, so they get no letter suffix, and neither does a
    // space.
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
    case SealElementKind::FrameLine:
        return element.line == 0 ? QStringLiteral("Рамка из рисунков")
                                 : QStringLiteral("Рамка, линия %1").arg(element.line);
    case SealElementKind::Underline:
        return QStringLiteral("Подчёркивание строки %1").arg(element.line);
    case SealElementKind::InnerLine:
        return QStringLiteral("Линия обвода центра");
    }
    return {};
}

} // namespace velunor
