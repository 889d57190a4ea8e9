#include "output/sealexport.h"

#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "document/textbounds.h"
#include "document/wholefile.h"
#include "output/bmpwriter.h"
#include "output/dxfwriter.h"
#include "output/engravingbands.h"
#include "output/outputsize.h"
#include "output/pdfwriter.h"
#include "output/pngfile.h"
#include "output/rasterresolution.h"
#include "output/svgwriter.h"
#include "output/transparency.h"
#include "render/preview.h"
#include "render/vectorcanvas.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

namespace velunor {

namespace {

// The layout grid of vector files: 1200 pixels per inch, 0.02 mm, finer than an engraver burns.
constexpr double VectorGridDpi = 1200;
// The finest grid the vector drawing's pictures are laid on.
constexpr int MaxVectorGridPixels = 20000;

QByteArray encodeWith(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return {};
    return bytes;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A reason shown on its own, as a sentence.
QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString exportExtension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral(".pdf");
    case ExportFormat::Svg:
        return QStringLiteral(".svg");
    case ExportFormat::EngravingBmp:
        return QStringLiteral(".bmp");
    case ExportFormat::EngravingTiff:
        return QStringLiteral(".tif");
    case ExportFormat::Dxf:
        return QStringLiteral(".dxf");
    case ExportFormat::ReliefPng:
    case ExportFormat::TransparentPng:
    case ExportFormat::EngravingPng:
        break;
    }
    return QStringLiteral(".png");
}

bool tiffAvailable()
{
    return QImageWriter::supportedImageFormats().contains("tiff");
}

int vectorGridPixels(double sealSizeMm)
{
    return std::clamp(int(std::lround(sealSizeMm / 25.4 * VectorGridDpi)), 16, MaxVectorGridPixels);
}

VectorDrawing drawSealVector(const SealDocument &doc, int gridPx, const ProgressCallback &progress)
{
    if (gridPx <= 0)
        gridPx = vectorGridPixels(doc.sealSizeMm);
    VectorCanvas canvas(gridPx, gridPx);
    composeSeal(doc, canvas, true, progress);
    return canvas.takeDrawing();
}

QImage drawSealRaster(const SealDocument &doc, int n, const ProgressCallback &progress)
{
    QImage image(n, n, QImage::Format_RGB32);
    image.fill(Qt::white);
    preview(doc, image, true, progress);
    return image;
}

QImage drawSealSmooth(const SealDocument &doc, int n, const ProgressCallback &progress)
{
    QImage image(n, n, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A grid four times finer than the picture is enough for its edges: small pictures (the
    // dialog's preview) are not laid out on the whole vector grid.
    const int grid = std::min(vectorGridPixels(doc.sealSizeMm), std::max(4 * n, 64));
    const VectorDrawing drawing = drawSealVector(doc, grid, progress);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(n / drawing.size.width(), n / drawing.size.height());
    drawing.paint(painter);
    return image;
}

QString exportStage()
{
    return QStringLiteral("Подготовка файла: ");
}

QByteArray sealPdf(const VectorDrawing &drawing, double sealSizeMm)
{
    return sealPdf(drawing, sealSizeMm, QRectF(0, 0, sealSizeMm, sealSizeMm));
}

QByteArray sealPdf(const VectorDrawing &drawing, double sealSizeMm, const QRectF &pageMm)
{
    PdfPage page(pageMm.size());
    page.drawVector(drawing, QRectF(-pageMm.left(), -pageMm.top(), sealSizeMm, sealSizeMm));
    return page.toPdf();
}

namespace {

// An SVG sealSizeMm square whose user units are the drawing's grid.
QByteArray svgOf(double sealSizeMm, QSizeF grid, const std::function<void(QPainter &)> &paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Width in millimetres is size × 25.4 ÷ resolution: tenths of a millimetre at 254 dpi.
    svg.setResolution(254);
    svg.setSize(QSize(int(std::lround(sealSizeMm * 10)), int(std::lround(sealSizeMm * 10))));
    svg.setViewBox(QRectF(QPointF(0, 0), grid));
    svg.setTitle(QStringLiteral("Печать"));
    svg.setDescription(QStringLiteral("Velunor"));
    QPainter painter(&svg);
    paint(painter);
    painter.end();
    return bytes;
}

} // namespace

QByteArray sealSvg(const VectorDrawing &drawing, double sealSizeMm)
{
    return sealSvg(drawing, sealSizeMm, QRectF(0, 0, sealSizeMm, sealSizeMm));
}

QByteArray sealSvg(const VectorDrawing &drawing, double sealSizeMm, const QRectF &pageMm)
{
    return vectorSvg(drawing, sealSizeMm, pageMm);
}

QByteArray rasterPdf(const QImage &raster, double sealSizeMm, uint32_t inkBgr)
{
    PdfPage page(QSizeF(sealSizeMm, sealSizeMm));
    page.drawImage(colourToAlpha(raster, inkBgr), QRectF(0, 0, sealSizeMm, sealSizeMm));
    return page.toPdf();
}

QByteArray rasterSvg(const QImage &raster, double sealSizeMm, uint32_t inkBgr)
{
    const QImage image = colourToAlpha(raster, inkBgr);
    return svgOf(sealSizeMm, QSizeF(image.size()), [&](QPainter &p) { p.drawImage(QPointF(0, 0), image); });
}

QByteArray transparentPng(const QImage &picture, double sealSizeMm, uint32_t inkBgr)
{
    QImage image = colourToAlpha(picture, inkBgr);
    setTrueSize(image, sealSizeMm);
    return pngBytes(image);
}

QImage engravingFor(const SealDocument &doc, const QImage *raster, ExportSource source, const EngravingOptions &options,
                    const ProgressCallback &progress)
{
    if (!engravingSizeProblem(doc.sealSizeMm, options).isEmpty())
        return {};
    if (source != ExportSource::Raster || !raster || raster->isNull())
        return engraveDesign(doc, options, progress);
    // A raster is at most MaxOutputSide pixels: larger engravings only enlarge it.
    const int n = pixelsAtDpi(doc.sealSizeMm, options.dpi);
    if (n > MaxOutputSide)
        return engraveEnlargedRaster(*raster, doc.sealSizeMm, doc.inkColor, options);
    const QImage seal = raster->size() == QSize(n, n)
                            ? *raster
                            : raster->convertToFormat(QImage::Format_RGB32)
                                  .scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (progress)
        progress(exportStage(), 50);
    return engravingRaster(seal, doc.inkColor, options);
}

QImage reliefFor(const SealDocument &doc, const QImage *raster, ExportSource source, const ExportOptions &options,
                 const ProgressCallback &progress)
{
    EngravingOptions plain = options.engraving;
    plain.mirror = false;
    plain.negative = false;
    const QImage ink = engravingFor(doc, raster, source, plain, progress);
    if (progress)
        progress(exportStage(), 60);
    return reliefMap(ink, plain.dpi, options.relief, options.engraving.mirror);
}

bool checkExportOptions(const SealDocument &doc, const QImage &raster, const ExportOptions &options, QString *error)
{
    const double size = doc.sealSizeMm;
    const bool fromRaster = options.source == ExportSource::Raster;
    if (QString problem = sealSizeProblem(doc.sealSizeMm); !problem.isEmpty()) {
        problem[0] = problem[0].toUpper();
        setError(error, problem + QLatin1Char('.'));
        return false;
    }
    if (!outlineIsSet(doc) && options.source == ExportSource::Design) {
        setError(error, QStringLiteral("Установите форму!"));
        return false;
    }
    if (const QString problem = designTextProblem(doc); !problem.isEmpty() && options.source == ExportSource::Design) {
        setError(error, problem + QLatin1Char('.'));
        return false;
    }
    if (fromRaster && raster.isNull()) {
        setError(error, QStringLiteral("Создайте печать!"));
        return false;
    }
    if (fromRaster && options.format == ExportFormat::Dxf) {
        setError(error, QStringLiteral("DXF строится только по макету: в готовом рисунке нет контуров."));
        return false;
    }
    if (options.format == ExportFormat::TransparentPng && !fromRaster) {
        if (const QString problem = outputSideProblem(options.pixels); !problem.isEmpty()) {
            setError(error, capitalised(problem) + QLatin1Char('.'));
            return false;
        }
    }
    if (options.format == ExportFormat::TransparentPng && options.impression.enabled &&
        !(options.impression.opacity >= MinImpressionOpacity && options.impression.opacity <= 1)) {
        setError(error, QStringLiteral("Плотность оттиска должна быть от 5 до 100 %."));
        return false;
    }
    if (options.format == ExportFormat::ReliefPng) {
        if (const QString problem = reliefOptionsProblem(options.relief); !problem.isEmpty()) {
            setError(error, problem);
            return false;
        }
        // A grey picture of the whole plate at once: the shared bound of pictures.
        const EngravingFrame frame = engravingFrame(size, options.engraving);
        if (const QString problem = outputSideProblem(frame.side);
            !problem.isEmpty() && options.engraving.dpi > 0 && options.engraving.dpi <= MaxEngravingDpi) {
            setError(error, capitalised(problem) + QLatin1Char('.'));
            return false;
        }
    }
    if (options.format == ExportFormat::EngravingPng || options.format == ExportFormat::EngravingBmp ||
        options.format == ExportFormat::EngravingTiff || options.format == ExportFormat::ReliefPng) {
        const EngravingOptions &e = options.engraving;
        if (!(e.dpi > 0) || e.dpi > MaxEngravingDpi) {
            setError(
                error,
                QStringLiteral("Разрешение гравировки должно быть больше 0 и не больше %1 dpi.").arg(MaxEngravingDpi));
            return false;
        }
        if (const QString problem = engravingSizeProblem(size, e); !problem.isEmpty()) {
            setError(error, capitalised(problem) + QLatin1Char('.'));
            return false;
        }
        if (!(e.marginMm >= 0) || e.marginMm > MaxEngravingMarginMm) {
            setError(error, QStringLiteral("Поле должно быть от 0 до %1 мм.").arg(MaxEngravingMarginMm));
            return false;
        }
    }
    if (options.format == ExportFormat::EngravingTiff && !tiffAvailable()) {
        setError(error, QStringLiteral("Запись TIFF недоступна: не установлен модуль форматов изображений Qt."));
        return false;
    }
    return true;
}

QByteArray exportSeal(const SealDocument &doc, const QImage &raster, const ExportOptions &options, QString *error,
                      const ProgressCallback &progress)
{
    // Each step after the drawing says where it is, so a cancel stops before the next one.
    const auto step = [&progress](int percent) {
        if (progress)
            progress(exportStage(), percent);
    };
    if (!checkExportOptions(doc, raster, options, error))
        return {};
    const bool fromRaster = options.source == ExportSource::Raster;
    const double size = doc.sealSizeMm;
    // The drawing's own stages report only where they count cells; until then this one shows.
    if (progress && !fromRaster)
        progress(QStringLiteral("Рисование печати: "), 0);
    QByteArray bytes;
    switch (options.format) {
    case ExportFormat::Pdf:
    case ExportFormat::Svg: {
        const bool pdf = options.format == ExportFormat::Pdf;
        if (fromRaster) {
            step(0);
            bytes = pdf ? rasterPdf(raster, size, doc.inkColor) : rasterSvg(raster, size, doc.inkColor);
        } else {
            const VectorDrawing drawing = drawSealVector(doc, 0, progress);
            step(0);
            const QRectF page = vectorPageBox(drawing, size, options.page);
            bytes = pdf ? sealPdf(drawing, size, page) : sealSvg(drawing, size, page);
        }
        break;
    }
    case ExportFormat::TransparentPng: {
        const QImage picture = fromRaster ? raster : drawSealSmooth(doc, options.pixels, progress);
        step(0);
        if (options.impression.enabled) {
            QImage image = impressionAlpha(picture, options.impression.opacity);
            setTrueSize(image, size);
            bytes = pngBytes(image);
        } else {
            bytes = transparentPng(picture, size, doc.inkColor);
        }
        break;
    }
    case ExportFormat::Dxf: {
        const VectorDrawing drawing = drawSealVector(doc, 0, progress);
        step(0);
        QString why;
        bytes = sealDxf(drawing, size, &why);
        if (bytes.isEmpty()) {
            setError(error, why);
            return {};
        }
        break;
    }
    case ExportFormat::ReliefPng:
        bytes = pngBytes(reliefFor(doc, &raster, options.source, options, progress));
        break;
    case ExportFormat::EngravingPng:
    case ExportFormat::EngravingBmp:
    case ExportFormat::EngravingTiff: {
        const EngravingOptions &e = options.engraving;
        const QImage engraving = engravingFor(doc, &raster, options.source, e, progress);
        step(75);
        if (options.format == ExportFormat::EngravingBmp)
            bytes = writeBmp(engraving, engraving.dotsPerMeterX(), engraving.dotsPerMeterY());
        else if (options.format == ExportFormat::EngravingTiff)
            bytes = encodeWith(engraving, "tiff");
        else
            bytes = pngBytes(engraving);
        break;
    }
    }
    if (bytes.isEmpty())
        setError(error, QStringLiteral("Не удалось подготовить файл печати."));
    else
        step(100);
    return bytes;
}

QImage exportPreview(const SealDocument &doc, const QImage &raster, const ExportOptions &options, int side)
{
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    const bool fromRaster = options.source == ExportSource::Raster && !raster.isNull();
    if ((!fromRaster && !outlineIsSet(doc)) || !sealSizeProblem(doc.sealSizeMm).isEmpty())
        return out;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (options.format) {
    case ExportFormat::Dxf:
        paintDxfPreview(painter, drawSealVector(doc), doc.sealSizeMm, side);
        break;
    case ExportFormat::Pdf:
    case ExportFormat::Svg:
    case ExportFormat::TransparentPng: {
        const bool impression = options.format == ExportFormat::TransparentPng && options.impression.enabled;
        if (fromRaster) {
            painter.drawImage(QRectF(0, 0, side, side), impression ? impressionAlpha(raster, options.impression.opacity)
                                                                   : colourToAlpha(raster, doc.inkColor));
        } else if (options.format == ExportFormat::TransparentPng) {
            const QImage smooth = drawSealSmooth(doc, side);
            painter.drawImage(QRectF(0, 0, side, side), impression ? impressionAlpha(smooth, options.impression.opacity)
                                                                   : colourToAlpha(smooth, doc.inkColor));
        } else {
            const VectorDrawing d = drawSealVector(doc, side);
            d.paint(painter);
        }
        break;
    }
    default: {
        // At the preview's own size: the look of the bits, not every bit.
        EngravingOptions e = options.engraving;
        const int inner = std::max(16, int(side * doc.sealSizeMm / (doc.sealSizeMm + 2 * std::max(0.0, e.marginMm))));
        e.dpi = inner * 25.4 / doc.sealSizeMm;
        const QImage seal = fromRaster ? raster.scaled(inner, inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       : drawSealRaster(doc, inner);
        if (options.format == ExportFormat::ReliefPng) {
            const QImage plain = engravingRaster(seal, doc.inkColor, {e.dpi, false, false, e.marginMm});
            painter.drawImage(QRectF(0, 0, side, side), reliefMap(plain, e.dpi, options.relief, e.mirror));
        } else {
            painter.drawImage(QRectF(0, 0, side, side), engravingRaster(seal, doc.inkColor, e));
        }
        break;
    }
    }
    painter.end();
    return out;
}

bool saveExport(const SealDocument &doc, const QImage &raster, const ExportOptions &options, const QString &fileName,
                QString *error)
{
    QString why;
    const QByteArray bytes = exportSeal(doc, raster, options, &why);
    if (bytes.isEmpty()) {
        setError(error, why);
        return false;
    }
    if (!saveWholeFile(fileName, bytes, &why)) {
        setError(error, writeFailure(fileName, why));
        return false;
    }
    return true;
}

} // namespace velunor
