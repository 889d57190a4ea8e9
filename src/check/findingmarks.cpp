#include "check/findingmarks.h"

#include "check/designcheck.h"

#include <QPainter>
#include <algorithm>

namespace velunor {

namespace {
constexpr double LargestFramedMm = 8;
constexpr double PlaceRingMm = 0.6;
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

} // namespace velunor
