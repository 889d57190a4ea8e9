#include "geometry/outlineeditor.h"

#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "geometry/units.h"

#include <algorithm>
#include <cmath>

namespace velunor::outlineeditor {

namespace {
constexpr int C = ThumbnailCentre;

// Points closer than this (sum of absolute differences) are the same corner.
bool samePoint(double x1, double y1, double x2, double y2)
{
    return std::fabs(x1 - x2) + std::fabs(y1 - y2) < 1e-5;
}

bool validSegment(const SealDocument &doc, int s)
{
    return s >= 1 && s <= doc.outlineNodeCount && s < OutlineTableSize;
}

void updateThumbSizes(SealDocument &doc)
{
    doc.thumbHalfWidthPx = mmtop(ThumbnailSide, doc.semiAxisXMm, doc.sealSizeMm);
    doc.thumbHalfHeightPx = mmtop(ThumbnailSide, doc.semiAxisYMm, doc.sealSizeMm);
    doc.thumbRadiusPx = mmtop(ThumbnailSide, doc.radiusMm, doc.sealSizeMm);
}

// A typed size: rectangles and polygons rebuild their segments from it.
void rebuildSizedShape(SealDocument &doc)
{
    if (doc.shapeKind == ShapeKind::Rectangle)
        buildRectangle(doc.outlineNodes, doc.outlineNodeCount, doc.semiAxisXMm, doc.semiAxisYMm);
    else if (doc.shapeKind == ShapeKind::RegularPolygon)
        buildRegularPolygon(doc.outlineNodes, doc.outlineNodeCount, doc.polygonCorners, doc.radiusMm,
                            PolygonNumbering::Typed);
}

double pxToMm(const SealDocument &doc, int px)
{
    return ptomm(px, doc.sealSizeMm);
}
} // namespace

void chooseKind(SealDocument &doc, uint8_t kind)
{
    doc.shapeKind = kind;
    if (kind == ShapeKind::Polyline) {
        doc.outlineNodeCount = 0;
        doc.polylineOpenEnd = false;
        doc.polylineRubberBand = false;
    }
    doc.outlineFixed = false;
}

PanelLayout checkinst(SealDocument &doc, bool loading)
{
    doc.polylineRubberBand = false;
    PanelLayout l;
    l.sizeXCaption = QStringLiteral("Радиус X");
    l.sizeYCaption = QStringLiteral("Радиус Y");
    switch (doc.shapeKind) {
    case ShapeKind::Polyline:
        l.selectorShown = true;
        l.segmentEndShown = true;
        if (!loading) {
            l.clearFields = true;
            l.selectorCaption = QStringLiteral("Номер линии");
            l.selectorValue = 0;
        }
        l.selectorMinimum = 0;
        l.sizeXCaption = QStringLiteral("X1");
        l.sizeYCaption = QStringLiteral("Y1");
        l.sizeFieldsEnabled = true;
        break;
    case ShapeKind::RegularPolygon:
        l.sizeXCaption = QStringLiteral("Радиус");
        l.sizeYShown = false;
        l.selectorShown = true;
        l.selectorCaption = QStringLiteral("Кол-во углов");
        l.selectorMinimum = 3;
        l.selectorValue = 3;
        break;
    case ShapeKind::Circle:
        l.sizeXCaption = QStringLiteral("Радиус");
        l.sizeYShown = false;
        break;
    default:
        break;
    }
    return l;
}

QString coordinateText(const SealDocument &doc, int x, int y, const QLocale &locale)
{
    auto tenth = [&doc](int px) { return roundHalfEven(static_cast<long double>(pxToMm(doc, px - C)) * 10) / 10.0; };
    QString text = QStringLiteral("Координаты  X = ") + formatNumber(tenth(x), locale) + QStringLiteral(" мм, ");
    text = text.leftJustified(26, QLatin1Char(' '));
    return text + QStringLiteral("Y = ") + formatNumber(tenth(y), locale) + QStringLiteral(" mm");
}

void pointerMoved(SealDocument &doc, int x, int y)
{
    doc.thumbHalfWidthPx = std::abs(x - C);
    doc.thumbHalfHeightPx = std::abs(y - C);
    doc.thumbMouseX = std::max(x, 1);
    doc.thumbMouseY = std::max(y, 1);
    const long double w = doc.thumbHalfWidthPx;
    const long double h = doc.thumbHalfHeightPx;
    doc.thumbRadiusPx = std::clamp(roundHalfEven(std::sqrt(w * w + h * h)), 2, 75);
}

Release pointerReleased(SealDocument &doc, bool rightButton, int x, int y)
{
    Release r;
    if (doc.outlineFixed)
        return r;
    r.ignored = false;
    if (doc.shapeKind == ShapeKind::Polyline) {
        r.polyline = true;
        if (rightButton) {
            if (doc.outlineNodeCount > 0 && doc.polylineRubberBand) {
                doc.outlineNodeCount -= 1; // the segment that followed the pointer
                doc.polylineOpenEnd = false;
            }
            doc.polylineRubberBand = !doc.polylineRubberBand;
        } else if (doc.outlineNodeCount < MaxOutlineNodeCount) {
            doc.polylineRubberBand = true;
            const int n = doc.outlineNodeCount;
            if (n < 1 || doc.outlineNodes[n].x1Mm != doc.outlineNodes[n].x2Mm ||
                doc.outlineNodes[n].y1Mm != doc.outlineNodes[n].y2Mm)
                doc.polylineOpenEnd = true;
            doc.outlineNodeCount = n + 1;
            OutlineNode &added = doc.outlineNodes[n + 1];
            added.x1Mm = added.x2Mm = pxToMm(doc, x - C);
            added.y1Mm = added.y2Mm = pxToMm(doc, y - C);
        }
        const int count = doc.outlineNodeCount;
        int s = (!doc.polylineRubberBand && count > 1) ? count : count - 1;
        if (count == 0)
            s = 0;
        r.selectedSegment = std::max(s, 0);
        r.selectorMinimum = std::min(1, r.selectedSegment);
        r.selectorMaximum = count;
        return r;
    }

    switch (doc.shapeKind) {
    case ShapeKind::RegularPolygon:
    case ShapeKind::Circle:
        doc.radiusMm = pxToMm(doc, doc.thumbRadiusPx);
        if (doc.shapeKind == ShapeKind::RegularPolygon)
            doc.outlineNodeCount = std::clamp(doc.polygonCorners, 3, 100);
        r.sizeX = r.sizeY = doc.radiusMm;
        break;
    case ShapeKind::Ellipse:
    case ShapeKind::Rectangle:
        doc.semiAxisXMm = pxToMm(doc, doc.thumbHalfWidthPx);
        doc.semiAxisYMm = pxToMm(doc, doc.thumbHalfHeightPx);
        r.sizeX = doc.semiAxisXMm;
        r.sizeY = doc.semiAxisYMm;
        break;
    default:
        break;
    }
    return r;
}

void finishSizing(SealDocument &doc)
{
    if (doc.shapeKind == ShapeKind::RegularPolygon)
        buildRegularPolygon(doc.outlineNodes, doc.outlineNodeCount, doc.polygonCorners, doc.radiusMm,
                            PolygonNumbering::Clicked);
    else if (doc.shapeKind == ShapeKind::Rectangle)
        buildRectangle(doc.outlineNodes, doc.outlineNodeCount, pxToMm(doc, doc.thumbHalfWidthPx),
                       pxToMm(doc, doc.thumbHalfHeightPx));
    doc.outlineFixed = true;
}

namespace {

// A typed start coordinate of polyline segment `selected`; the end of the previous segment
// moves along when the two were joined.
void moveSegmentStart(SealDocument &doc, int selected, double v, double OutlineNode::*start,
                      double OutlineNode::*previousEnd)
{
    if (doc.shapeKind != ShapeKind::Polyline || !validSegment(doc, selected))
        return;
    OutlineNode &seg = doc.outlineNodes[selected];
    if (selected > 1) {
        OutlineNode &prev = doc.outlineNodes[selected - 1];
        if (samePoint(seg.x1Mm, seg.y1Mm, prev.x2Mm, prev.y2Mm))
            prev.*previousEnd = v;
    }
    seg.*start = v;
}

} // namespace

void sizeXChanged(SealDocument &doc, double v, int selected)
{
    if (doc.shapeKind == ShapeKind::None)
        return;
    doc.radiusMm = doc.semiAxisXMm = std::fabs(v);
    updateThumbSizes(doc);
    rebuildSizedShape(doc);
    moveSegmentStart(doc, selected, v, &OutlineNode::x1Mm, &OutlineNode::x2Mm);
}

void sizeYChanged(SealDocument &doc, double v, int selected)
{
    if (doc.shapeKind == ShapeKind::None)
        return;
    doc.radiusMm = doc.semiAxisYMm = std::fabs(v);
    updateThumbSizes(doc);
    rebuildSizedShape(doc);
    moveSegmentStart(doc, selected, v, &OutlineNode::y1Mm, &OutlineNode::y2Mm);
}

namespace {
void segmentEndChanged(SealDocument &doc, double v, int selected, bool xCoordinate)
{
    if (doc.shapeKind == ShapeKind::None || !validSegment(doc, selected))
        return;
    OutlineNode &seg = doc.outlineNodes[selected];
    // The closing corner (last segment to segment 1) is not moved along.
    if (selected < doc.outlineNodeCount) {
        OutlineNode &next = doc.outlineNodes[selected + 1];
        if (samePoint(seg.x2Mm, seg.y2Mm, next.x1Mm, next.y1Mm))
            (xCoordinate ? next.x1Mm : next.y1Mm) = v;
    }
    (xCoordinate ? seg.x2Mm : seg.y2Mm) = v;
}
} // namespace

void segmentEndXChanged(SealDocument &doc, double v, int selected)
{
    segmentEndChanged(doc, v, selected, true);
}

void segmentEndYChanged(SealDocument &doc, double v, int selected)
{
    segmentEndChanged(doc, v, selected, false);
}

std::optional<OutlineNode> segment(const SealDocument &doc, int s)
{
    if (!validSegment(doc, s))
        return std::nullopt;
    return doc.outlineNodes[s];
}

} // namespace velunor::outlineeditor
