#include "output/sealprint.h"

#include "document/sealdocument.h"
#include "output/printplacement.h"

#include <QPaintDevice>
#include <QPainter>

namespace velunor {

QRect sealPrintRect(const SealDocument &doc, const QImage &raster, PrintMethod method, double dpiX, double dpiY)
{
    if (method == PrintMethod::Ex)
        return exPrintRect(dpiX, dpiY, doc.placeXCm, doc.placeYCm, doc.sealSizeMm);
    return standardPrintRect(dpiX, dpiY, doc.placeXCm, doc.placeYCm, doc.sealSizeMm, raster.size());
}

QRect printSeal(QPaintDevice &device, const SealDocument &doc, const QImage &raster, PrintMethod method)
{
    if (raster.isNull())
        return QRect();
    const QRect dest = sealPrintRect(doc, raster, method, device.logicalDpiX(), device.logicalDpiY());
    if (dest.isEmpty())
        return QRect();
    QPainter painter(&device);
    if (!painter.isActive())
        return QRect();
    // Every printed dot is ink or paper: no lossy compression of the picture on its way to the
    // printer (Qt's PDF engine would otherwise send it as JPEG) and no smoothing of the stretch.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Both methods send the same pixels; the EX path hands the painter a private copy, as the
    // job may keep the picture until the page is finished.
    if (method == PrintMethod::Ex) {
        const QImage copy = raster.copy();
        painter.drawImage(dest, copy);
    } else {
        painter.drawImage(dest, raster);
    }
    painter.end();
    return dest;
}

} // namespace velunor
