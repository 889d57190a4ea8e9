#pragma once
// PDF files made inside the tests (text pages from Qt's PDF writer, blank pages of any boxes and
// rotation, encrypted, signed and damaged files through qpdf's API), and the independent look at
// a stamped page: poppler's pdftoppm renders it, pdftotext reads its text.

#include "filebytes.h"
#include "stamp/stampmark.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace velunor::test {

// Points per millimetre.
inline constexpr double Pt = 72.0 / 25.4;

// Pages of text lines (A4), written by QPdfWriter.
void writeTextPdf(const QString &path, int pages);

// A page with nothing drawn on it, or a black bar across its middle.
struct BlankPage {
    QRectF media{0, 0, 120 * Pt, 90 * Pt}; // user space: x, y of the lower left corner, width, height
    std::optional<QRectF> crop;
    long long rotate = 0;
    double userUnit = 1;
    bool blackBar = false; // a filled bar 10 mm high across the seen page's middle (in user space y)
};
void writeBlankPdf(const QString &path, const std::vector<BlankPage> &pages);

// path rewritten by qpdf with a change: encrypted with a user password, or a filled signature
// field added.
void encryptPdf(const QString &in, const QString &out, const char *userPassword, bool allowChanges = true);
void addSignatureField(const QString &in, const QString &out);
// An outline entry for page 2, a title and author, a link on page 1 and a filled text field on it.
void addDocumentParts(const QString &in, const QString &out);

// The round seal of the templates at 40 mm, in ink of the given colour (0x00BBGGRR).
StampMark roundSeal(uint32_t ink = 0);

bool popplerAvailable();
// Page `page` (from 1) rendered at dpi over the CropBox; null when pdftoppm failed.
QImage renderPage(const QString &pdf, int page, double dpi);
// pdftotext of the whole file.
QByteArray pdfText(const QString &pdf);

// The bounding box of ink (any channel darker than half) in pixels; empty when there is none.
QRectF inkBounds(const QImage &image);

} // namespace velunor::test
