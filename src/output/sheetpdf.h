#pragma once
// "Печать в PDF…": the printed sheet as a PDF file for a user without a printer. The page has
// the sheet's size and the seal sits at its placement, sealSizeMm square: as vector shapes
// drawn from the design, or, once the raster has been edited, as the raster without loss.

#include "render/preview.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

namespace velunor {

struct SealDocument;

// The seal's square on the sheet in millimetres from the sheet's top left corner, centred on
// the placement.
QRectF sheetSealRectMm(const SealDocument &doc);

// The page. raster is used when not null (the edited raster), else the design is drawn (its
// stages reported to progress).
QByteArray sheetPdf(const SealDocument &doc, const QImage &raster, const ProgressCallback &progress = {});

} // namespace velunor
