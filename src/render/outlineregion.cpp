#include "render/outlineregion.h"

#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "geometry/units.h"
#include "render/rastercanvas.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace velunor {

QImage outlineRegion(const SealDocument &doc, int side, double insetMm)
{
    QImage region(side, side, QImage::Format_RGB32);
    region.fill(Qt::white);
    if (doc.sealSizeMm <= 0)
        return region;
    RasterCanvas canvas(region);
    canvas.setColour(0x000000);
    const int seal = doc.sealSizeMm;
    const int centre = side / 2;
    if (doc.shapeKind == ShapeKind::Circle || doc.shapeKind == ShapeKind::Ellipse) {
        const double a = (doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisXMm) - insetMm;
        const double b = (doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisYMm) - insetMm;
        if (a > 0 && b > 0) {
            const int w = mmtop(side, a, seal), h = mmtop(side, b, seal);
            canvas.ellipse(centre - w, centre - h, centre + w, centre + h);
        }
        return region;
    }
    const int n = std::min(doc.outlineNodeCount, MaxOutlineNodeCount);
    if (n < 3)
        return region;
    auto inner = std::make_unique<OutlineTable>();
    getline(doc.outlineNodes, n, false, insetMm, *inner);
    std::vector<QPoint> points;
    for (int i = 1; i <= n; ++i) {
        const OutlineNode &s = (*inner)[size_t(i)];
        points.emplace_back(mmToPixel(centre, side, s.x1Mm, seal), mmToPixel(centre, side, s.y1Mm, seal));
    }
    canvas.polygon(points);
    return region;
}

} // namespace velunor
