#include "check/findingmarks.h"

#include "check/designcheck.h"

#include <QPainter>
#include <algorithm>

namespace velunor {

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
        painter.setPen(QPen(colour, chosen ? pen * 2 : pen));
        QColor fill = colour;
        fill.setAlpha(60);
        painter.setBrush(chosen ? QBrush(fill) : Qt::NoBrush);
        for (const QRectF &part : f.partsMm)
            painter.drawRect(result.toPixel(part).adjusted(-pad, -pad, pad, pad));
    }
    return marked;
}

} // namespace velunor
