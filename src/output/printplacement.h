#pragma once
// Where the seal goes on a printed page: its square of side sealSizeMm millimetres at true size,
// centred on the placement (centimetres from the page origin), in printer dots. Also the
// miniature of the sheet on the page "Создание и редактирование" and its cross marker.

#include "document/fieldranges.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace velunor {

// "EX-метод": each edge rounded on its own from the centre ± half the side.
QRect exPrintRect(double dpiX, double dpiY, double placeXCm, double placeYCm, int sealSizeMm);

// The standard method: the side comes from the raster (its width − 1 pixels stretched to the
// seal size), the corner from the rounded centre less half the side. A raster narrower than two
// pixels or a seal size below 1 mm gives an empty rectangle.
QRect standardPrintRect(double dpiX, double dpiY, double placeXCm, double placeYCm, int sealSizeMm, QSize raster);

// Sheet miniature: the longer side is 97 pixels, the shorter follows the sheet's proportions.
constexpr int SheetMiniatureSide = 97;
constexpr int SheetGroupWidth = 121;
QSize sheetMiniatureSize(double sheetWidthCm, double sheetHeightCm);

// The centre of the cross marker on a miniature of the given size.
QPoint sheetMarkerCentre(QSize miniature, double placeXCm, double placeYCm, double sheetWidthCm, double sheetHeightCm);

// The placement a click on the miniature sets, rounded to two decimals; the bottom right pixel
// is the sheet's far corner.
QPointF placementFromClick(QPoint click, QSize miniature, double sheetWidthCm, double sheetHeightCm);

// Lower limits of the sheet fields.
constexpr double MinSheetSideCm = Range::SheetSide.minimum;
constexpr double MinPlacementCm = Range::Placement.minimum;

} // namespace velunor
