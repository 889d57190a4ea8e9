/*
 * Finds the page rectangle, in millimetres of the seal field, that vector writers draw onto, and
 * reads the page choice from its command-line name.
 */
#include "output/vectorpage.h"

#include "render/vectordrawing.h"

namespace velunor {

QRectF vectorPageBox(const VectorDrawing &drawing, double sealSizeMm, VectorPage page, double marginMm)
{
    const QRectF field(0, 0, sealSizeMm, sealSizeMm);
    if (page == VectorPage::Field || drawing.size.isEmpty())
        return field;
    QRectF box;
    for (const VectorShape &s : drawing.shapes)
        box = box.united(s.path.boundingRect());
    for (const VectorPicture &p : drawing.underlays)
        box = box.united(p.rect);
    // Only what the field shows is drawn (the raster clips there too).
    box = box.intersected(QRectF(QPointF(0, 0), drawing.size));
    if (box.isEmpty())
        return field;
    // Drawing units become millimetres with separate factors per axis. Example: a 400 by 400
    // drawing on a 40 mm seal gives k = 0.1, so a box from 50 to 350 becomes 5 to 35 mm, and a 1
    // mm margin makes it 4 to 36 mm. A negative margin counts as none.
    const double kx = sealSizeMm / drawing.size.width(), ky = sealSizeMm / drawing.size.height();
    const double margin = std::max(marginMm, 0.0);
    return QRectF(box.left() * kx, box.top() * ky, box.width() * kx, box.height() * ky)
        .adjusted(-margin, -margin, margin, margin);
}

// On false, *page is left as it was.
bool parseVectorPage(const QString &name, VectorPage *page)
{
    if (name == QLatin1String("stamp"))
        *page = VectorPage::Stamp;
    else if (name == QLatin1String("field"))
        *page = VectorPage::Field;
    else
        return false;
    return true;
}

} // namespace velunor
