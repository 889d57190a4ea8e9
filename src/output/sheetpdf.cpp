#include "output/sheetpdf.h"

#include "document/sealdocument.h"
#include "output/pdfwriter.h"
#include "output/sealexport.h"
#include "output/transparency.h"
#include "render/vectordrawing.h"

namespace velunor {

QRectF sheetSealRectMm(const SealDocument &doc)
{
    const double s = doc.sealSizeMm;
    return QRectF(doc.placeXCm * 10 - s / 2, doc.placeYCm * 10 - s / 2, s, s);
}

QByteArray sheetPdf(const SealDocument &doc, const QImage &raster, const ProgressCallback &progress)
{
    PdfPage page(QSizeF(doc.sheetWidthCm * 10, doc.sheetHeightCm * 10));
    if (!raster.isNull())
        page.drawImage(colourToAlpha(raster, doc.inkColor), sheetSealRectMm(doc));
    else
        page.drawVector(drawSealVector(doc, 0, progress), sheetSealRectMm(doc));
    if (progress)
        progress(exportStage(), 50);
    return page.toPdf();
}

} // namespace velunor
