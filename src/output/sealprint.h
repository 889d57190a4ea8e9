#pragma once
// Drawing the seal raster on a printed page at true size. The printer itself (dialog, job)
// belongs to the window; this draws on whatever paint device the job gives.

#include <QImage>
#include <QRect>

class QPaintDevice;

namespace velunor {

struct SealDocument;

enum class PrintMethod {
    Standard, // the raster's pixel rows stretched into the square
    Ex,       // "EX-метод": a copy of the raster drawn stretched into the square
};

// The square of the page, in device dots, that the seal covers.
QRect sealPrintRect(const SealDocument &doc, const QImage &raster, PrintMethod method, double dpiX, double dpiY);

// Draws the raster into its square on the device (coordinates from the device origin, at the
// device's own resolution). Returns the square; an empty one when nothing could be drawn.
QRect printSeal(QPaintDevice &device, const SealDocument &doc, const QImage &raster, PrintMethod method);

} // namespace velunor
