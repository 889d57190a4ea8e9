#include "check/findingmarks.h"

#include "check/designcheck.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velunor {

namespace {
constexpr double LargestFramedMm = 8;
constexpr double PlaceRingMm = 0.6;
// What the frames keep clear of a fault on the check's picture: two pens of about 0.06 mm.
constexpr double FramePadMm = 0.12;
} // namespace

QImage markFindings(const CheckResult &result, int selected)
{
    QImage marked = result.picture.convertToFormat(QImage::Format_RGB32);
    if (marked.isNull())
        return marked;
    QPainter painter(&marked);
    painter.setRenderHint(QPainter::Antialiasing);
    // Marks keep a readable thickness whatever the resolution: about 0.06 mm, 2 px at least.
    const double pen = std::max(2.0, result.pxPerMm * 0.06);
    const double pad = pen * 2;
    for (int i = 0; i < int(result.findings.size()); ++i) {
        const Finding &f = result.findings[size_t(i)];
        const QColor colour = f.isNote() ? QColor(0, 90, 255) : QColor(235, 0, 40);
        const bool chosen = i == selected;
        // Marks frame the fault and never cover it: a filled frame would hide the narrow gap or
        // thin stroke it is about.
        painter.setPen(QPen(colour, chosen ? pen * 2 : pen));
        painter.setBrush(Qt::NoBrush);
        const double padHere = chosen ? pad * 1.5 : pad; // the thicker pen keeps as clear
        for (const QRectF &part : f.partsMm) {
            // A frame round much of the seal (a gap running all round) points at nothing; the
            // ring at the place says where.
            if (part.width() <= LargestFramedMm && part.height() <= LargestFramedMm)
                painter.drawRect(result.toPixel(part).adjusted(-padHere, -padHere, padHere, padHere));
        }
        const double ring = PlaceRingMm * result.pxPerMm + padHere;
        painter.drawEllipse(result.toPixel(f.placeMm), ring, ring);
    }
    return marked;
}

QPainterPath faultMarksMm(const CheckResult &result)
{
    QPainterPath marks;
    marks.setFillRule(Qt::WindingFill);
    for (const Finding &f : result.findings) {
        if (f.isNote())
            continue;
        if (f.alongRing && !f.partsMm.isEmpty()) {
            // A fault along the seal is marked as the band of the ring it runs in, over its arc.
            double inner = 1e9, outer = 0;
            for (const QRectF &part : f.partsMm) {
                const double nx = std::clamp(0.0, part.left(), part.right());
                const double ny = std::clamp(0.0, part.top(), part.bottom());
                inner = std::min(inner, std::hypot(nx, ny));
                for (const QPointF &corner : {part.topLeft(), part.topRight(), part.bottomLeft(), part.bottomRight()})
                    outer = std::max(outer, std::hypot(corner.x(), corner.y()));
            }
            inner = std::max(0.0, inner - FramePadMm);
            outer += FramePadMm;
            const double span = f.toDegrees - f.fromDegrees;
            const QRectF out(-outer, -outer, 2 * outer, 2 * outer), in(-inner, -inner, 2 * inner, 2 * inner);
            QPainterPath band;
            band.arcMoveTo(out, f.fromDegrees);
            band.arcTo(out, f.fromDegrees, span);
            band.arcTo(in, f.toDegrees, -span);
            band.closeSubpath();
            marks.addPath(band);
        } else {
            for (const QRectF &part : f.partsMm) {
                if (part.width() <= LargestFramedMm && part.height() <= LargestFramedMm)
                    marks.addRoundedRect(part.adjusted(-FramePadMm, -FramePadMm, FramePadMm, FramePadMm), FramePadMm,
                                         FramePadMm);
            }
        }
        const double ring = PlaceRingMm + FramePadMm;
        marks.addEllipse(f.placeMm, ring, ring);
    }
    return marks;
}

} // namespace velunor
