#include "render/vectordrawing.h"

#include "document/colourref.h"

#include <QPainter>

namespace velunor {

void VectorDrawing::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const VectorPicture &p : underlays)
        painter.drawImage(p.rect, p.image);
    painter.setPen(Qt::NoPen);
    for (const VectorShape &s : shapes) {
        painter.setBrush(toQColor(s.colour));
        painter.drawPath(s.path);
    }
    painter.restore();
}

qsizetype VectorDrawing::elementCount() const
{
    qsizetype n = 0;
    for (const VectorShape &s : shapes)
        n += s.path.elementCount();
    return n;
}

} // namespace velunor
