#include "geometry/outlinethumbnail.h"

#include "document/sealdocument.h"
#include "geometry/units.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <numbers>

namespace velunor {

namespace {
constexpr int C = ThumbnailCentre;

void drawCross(QPainter &p)
{
    p.setPen(Qt::red);
    p.drawLine(C, C - 3, C, C + 3);
    p.drawLine(C - 3, C, C + 3, C);
    p.setPen(Qt::black);
}

int px(const SealDocument &doc, double mm)
{
    return mmtop(ThumbnailSide, mm, doc.sealSizeMm);
}

void drawSegments(SealDocument &doc, QPainter &p)
{
    const int count = std::clamp(doc.outlineNodeCount, 0, MaxOutlineNodeCount);
    if (count > 0 && doc.polylineRubberBand) {
        OutlineNode &last = doc.outlineNodes[count];
        last.x2Mm = ptomm(doc.thumbMouseX - C, doc.sealSizeMm);
        last.y2Mm = ptomm(doc.thumbMouseY - C, doc.sealSizeMm);
    }
    for (int i = 1; i <= count; ++i) {
        const OutlineNode &n = doc.outlineNodes[i];
        p.drawLine(C + px(doc, n.x1Mm), C + px(doc, n.y1Mm), C + px(doc, n.x2Mm), C + px(doc, n.y2Mm));
    }
}

QRect box(int halfWidth, int halfHeight)
{
    return QRect(QPoint(C - halfWidth, C - halfHeight), QPoint(C + halfWidth - 1, C + halfHeight - 1));
}
} // namespace

QImage newThumbnail()
{
    QImage img(ThumbnailSide, ThumbnailSide, QImage::Format_RGB32);
    clearform(img);
    return img;
}

void clearform(QImage &thumbnail)
{
    thumbnail.fill(Qt::white);
    QPainter p(&thumbnail);
    drawCross(p);
}

void showform(SealDocument &doc, QImage &thumbnail)
{
    QPainter p(&thumbnail);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    if (doc.outlineFixed) {
        doc.thumbHalfWidthPx = px(doc, doc.semiAxisXMm);
        doc.thumbHalfHeightPx = px(doc, doc.semiAxisYMm);
        doc.thumbRadiusPx = px(doc, doc.radiusMm);
    }
    // Sizes from a damaged design file must not ask for huge shapes.
    const int hw = std::clamp(doc.thumbHalfWidthPx, 0, 100000);
    const int hh = std::clamp(doc.thumbHalfHeightPx, 0, 100000);
    const int r = std::clamp(doc.thumbRadiusPx, 0, 100000);
    switch (doc.shapeKind) {
    case ShapeKind::Polyline:
        drawSegments(doc, p);
        break;
    case ShapeKind::RegularPolygon:
        if (doc.outlineFixed) {
            drawSegments(doc, p);
        } else {
            const int n = std::clamp(doc.polygonCorners, 3, 100);
            QPolygon poly;
            for (int k = 0; k < n; ++k) {
                const long double a = 2 * std::numbers::pi_v<long double> * k / n - std::numbers::pi_v<long double> / 2;
                poly << QPoint(C + roundHalfEven(r * std::cos(a)), C + roundHalfEven(r * std::sin(a)));
            }
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(poly);
        }
        break;
    case ShapeKind::Ellipse:
        p.drawEllipse(box(hw, hh));
        break;
    case ShapeKind::Circle:
        p.drawEllipse(box(r, r));
        break;
    case ShapeKind::Rectangle:
        if (doc.outlineFixed) {
            drawSegments(doc, p);
        } else {
            p.setBrush(Qt::NoBrush);
            p.drawRect(box(hw, hh));
        }
        break;
    default:
        break;
    }
    drawCross(p);
}

} // namespace velunor
