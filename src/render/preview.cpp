#include "render/preview.h"

#include "document/sealdocument.h"

namespace velunor {

bool outlineIsSet(const SealDocument &doc)
{
    if (!doc.outlineFixed && doc.shapeKind > ShapeKind::Polyline)
        return false;
    if (doc.shapeKind == ShapeKind::Polyline &&
        (doc.outlineNodeCount == 0 || (doc.polylineRubberBand && doc.outlineNodeCount == 1)))
        return false;
    return true;
}

PreviewResult preview(SealDocument &doc, QImage &target, bool final, const ProgressCallback &progress)
{
    // Placeholder until the layers land: clear to white.
    if (!outlineIsSet(doc))
        return PreviewResult::NotDrawn;
    target.fill(Qt::white);
    return PreviewResult::Blank;
}

QImage showramka(const SealDocument &doc)
{
    QImage img(81, 31, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace velunor
