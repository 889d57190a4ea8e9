/*
 * Reads a qpdf page's visible box, rotation and user unit. A box counts only if it is four finite
 * numbers with positive area, and the CropBox is clipped to the MediaBox.
 */
#include "stamp/pdfpages.h"

#include <cmath>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace velunor {

namespace {

std::optional<QRectF> boxOf(QPDFObjectHandle box)
{
    // A box must be an array of exactly four finite numbers; anything else is treated as absent.
    if (!box.isArray() || box.getArrayNItems() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle item = box.getArrayItem(i);
        if (!item.isNumber())
            return std::nullopt;
        v[i] = item.getNumericValue();
        if (!std::isfinite(v[i]))
            return std::nullopt;
    }
    // Corners may come in any order; QRectF's top is the smaller y here (the page's bottom).
    const QRectF r = QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])).normalized();
    // A flat box such as [0 0 612 0] has no area and is refused.
    if (r.width() <= 0 || r.height() <= 0)
        return std::nullopt;
    return r;
}

} // namespace

std::optional<PageFrame> pageFrameOf(QPDFPageObjectHelper &page)
{
    // The attribute is looked up through inherited page-tree values without being copied into the
    // page.
    const std::optional<QRectF> media = boxOf(page.getAttribute("/MediaBox", false));
    if (!media)
        return std::nullopt;
    PageFrame frame;
    frame.box = *media;
    // Readers show the CropBox clipped to the MediaBox.
    if (const std::optional<QRectF> crop = boxOf(page.getAttribute("/CropBox", false))) {
        const QRectF shown = crop->intersected(*media);
        // A CropBox lying wholly outside the MediaBox leaves the MediaBox as the frame.
        if (shown.width() > 0 && shown.height() > 0)
            frame.box = shown;
    }
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (rotate.isInteger())
        frame.rotate = normalisedRotation(rotate.getIntValue());
    // /UserUnit is read from the page dictionary itself, not inherited; a missing, zero, negative
    // or infinite value keeps the frame's default.
    QPDFObjectHandle unit = page.getObjectHandle().getKey("/UserUnit");
    if (unit.isNumber() && unit.getNumericValue() > 0 && std::isfinite(unit.getNumericValue()))
        frame.userUnit = unit.getNumericValue();
    return frame;
}

} // namespace velunor
