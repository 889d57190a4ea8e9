/*
 * Builds the StampMark values the stamper draws, each as a one-page PDF of the mark's own size in
 * millimetres with an ink outline. A seal goes through the vector PDF export's check, drawing and
 * writer. A picture file is read under byte and side limits, sized by its stored resolution and
 * outlined by the hull of its non-transparent pixels. checkPlacement range-checks the numbers of a
 * placement. Errors reach the caller through an optional string, so a null pointer just yields the
 * empty optional.
 */
#include "stamp/stampmark.h"

#include "document/sealdocument.h"
#include "document/wholefile.h"
#include "output/pdfwriter.h"
#include "output/sealexport.h"
#include "render/vectordrawing.h"
#include "stamp/markoutline.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>

namespace velunor {

namespace {

// A picture of this size is far beyond any facsimile; more is a wrong file.
constexpr qint64 MaxPictureBytes = 200'000'000;
// Caps each pixel side; tested only after decoding, unlike the byte cap applied while reading.
constexpr int MaxPictureSide = 20000;

// A null error pointer means the caller wants no text.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::optional<StampMark> sealMark(const SealDocument &doc, const QString &name, QString *error)
{
    // Exactly the vector PDF of "Экспорт": the same checks, the same drawing, the same writer.
    ExportOptions options;
    options.format = ExportFormat::Pdf;
    options.source = ExportSource::Design;
    QString why;
    // Design as the source needs no picture, so an empty QImage is passed; a refusal keeps the
    // export's own reason.
    if (!checkExportOptions(doc, QImage(), options, &why)) {
        setError(error, why);
        return std::nullopt;
    }
    const VectorDrawing drawing = drawSealVector(doc);
    StampMark mark;
    mark.name = name;
    mark.pdf = sealPdf(drawing, doc.sealSizeMm);
    // The box is square, sealSizeMm on each side: a 40 mm field gives 40 × 40 mm.
    mark.sizeMm = QSizeF(doc.sealSizeMm, doc.sealSizeMm);
    mark.outlineMm = drawingOutlineMm(drawing, doc.sealSizeMm);
    if (mark.pdf.isEmpty()) {
        setError(error, QStringLiteral("Не удалось подготовить файл печати."));
        return std::nullopt;
    }
    return mark;
}

std::optional<StampMark> pictureMark(const QString &path, QString *error)
{
    QByteArray bytes;
    QString why;
    // Files above MaxPictureBytes are refused while reading; readFailure turns the reason into the
    // message.
    if (!readWholeFile(path, MaxPictureBytes, &bytes, &why)) {
        setError(error, readFailure(path, why));
        return std::nullopt;
    }
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        setError(error, QStringLiteral("Файл «%1» — не картинка или повреждён.").arg(path));
        return std::nullopt;
    }
    if (image.width() > MaxPictureSide || image.height() > MaxPictureSide) {
        setError(error, QStringLiteral("Картинка «%1» слишком велика: %2 × %3 точек (не больше %4).")
                            .arg(path)
                            .arg(image.width())
                            .arg(image.height())
                            .arg(MaxPictureSide));
        return std::nullopt;
    }
    // The file's own resolution gives its size; Qt reports 96 dpi for a file that stores none.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    // A missing vertical resolution borrows the horizontal one, keeping pixels square.
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : dpmX;
    const QSizeF sizeMm(image.width() / dpmX * 1000, image.height() / dpmY * 1000);
    // After conversion every scan line is a row of QRgb, which the loop below reads directly;
    // RGB32 pixels are fully opaque, so an image without alpha counts as ink everywhere.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The hull of what is not transparent: a signature on a wide clear canvas may reach the edge.
    std::vector<QPointF> ink;
    // Each row with ink adds the four corners of its span from the first to the last
    // non-transparent pixel: ink from x = 10 to 20 on row 3 adds (10,3), (10,4), (21,3), (21,4).
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && qAlpha(row[first]) == 0)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        // Ends without a bounds check because `first` already found an opaque pixel, so `last`
        // stops at or before reaching it.
        while (qAlpha(row[last]) == 0)
            --last;
        ink.insert(ink.end(),
                   {QPointF(first, y), QPointF(first, y + 1), QPointF(last + 1, y), QPointF(last + 1, y + 1)});
    }
    QPolygonF outline = convexHull(std::move(ink));
    // Pixel units become millimetres with the same dots per metre as the size, so the hull fits
    // sizeMm.
    for (QPointF &p : outline)
        p = QPointF(p.x() / dpmX * 1000, p.y() / dpmY * 1000);
    PdfPage page(sizeMm);
    // The image fills the whole page, its resolution already folded into sizeMm.
    page.drawImage(image, QRectF(QPointF(0, 0), sizeMm));
    StampMark mark;
    mark.name = QFileInfo(path).fileName();
    mark.pdf = page.toPdf();
    mark.sizeMm = sizeMm;
    mark.outlineMm = outline;
    return mark;
}

// Tests run in order and only the first failure is reported; isfinite comes first in each because
// a NaN fails every comparison and would pass the range tests.
bool checkPlacement(const MarkPlacement &placement, QString *error)
{
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(placement.atMm.x()) || !finite(placement.atMm.y()) || std::abs(placement.atMm.x()) > 10000 ||
        std::abs(placement.atMm.y()) > 10000) {
        setError(error, QStringLiteral("место печати должно быть в пределах ±10000 мм"));
        return false;
    }
    if (!finite(placement.rotateDeg) || std::abs(placement.rotateDeg) > 360) {
        setError(error, QStringLiteral("поворот должен быть от −360 до 360°"));
        return false;
    }
    if (!finite(placement.scalePercent) || placement.scalePercent < 1 || placement.scalePercent > 1000) {
        setError(error, QStringLiteral("масштаб должен быть от 1 до 1000 %"));
        return false;
    }
    if (!finite(placement.opacity) || placement.opacity < 0.1 || placement.opacity > 1) {
        setError(error, QStringLiteral("непрозрачность должна быть от 0,1 до 1"));
        return false;
    }
    // Only the tilt and shift ranges are checked; the seed is taken as given.
    const Variation &v = placement.variation;
    if (!finite(v.tiltDeg) || v.tiltDeg < 0 || v.tiltDeg > 45) {
        setError(error, QStringLiteral("разброс наклона должен быть от 0 до 45°"));
        return false;
    }
    if (!finite(v.shiftMm) || v.shiftMm < 0 || v.shiftMm > 100) {
        setError(error, QStringLiteral("разброс сдвига должен быть от 0 до 100 мм"));
        return false;
    }
    return true;
}

} // namespace velunor
