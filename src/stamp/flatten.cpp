#include "stamp/flatten.h"

#include "document/exceptiontext.h"
#include "document/wholefile.h"
#include "output/jpegwriter.h"
#include "raster/rasterrandom.h"
#include "stamp/pdfinput.h"
#include "stamp/pdfoutput.h"
#include "stamp/pdfpages.h"

#include <QDir>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace velunor {

namespace {

// JPEG keeps a page of text at 300 dpi near a few hundred kilobytes; lossless would be megabytes.
constexpr int JpegQuality = 88;

std::string pdfNumber(double v)
{
    return QByteArray::number(v, 'f', 5).toStdString();
}

// The scanned look: the sheet turned a little on the glass, grain, edges a little soft.
void scannedLook(QImage &page, uint64_t seed, int pageIndex)
{
    SeededRandom random(uint32_t(seed * 2654435761u + uint32_t(pageIndex) * 40503u));
    const double angle = (random.random(1001) - 500) / 500.0 * 0.6; // within ±0.6°
    QImage turned(page.size(), QImage::Format_RGB32);
    turned.fill(Qt::white);
    {
        QPainter p(&turned);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(page.width() / 2.0, page.height() / 2.0);
        p.rotate(angle);
        p.translate(-page.width() / 2.0, -page.height() / 2.0);
        p.drawImage(0, 0, page);
    }
    // Soft edges: each pixel a mix with its right and lower neighbours.
    for (int y = 0; y + 1 < turned.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(turned.scanLine(y));
        const auto *below = reinterpret_cast<const QRgb *>(turned.constScanLine(y + 1));
        for (int x = 0; x + 1 < turned.width(); ++x) {
            const QRgb a = row[x], b = row[x + 1], c = below[x];
            row[x] = qRgb((2 * qRed(a) + qRed(b) + qRed(c)) / 4, (2 * qGreen(a) + qGreen(b) + qGreen(c)) / 4,
                          (2 * qBlue(a) + qBlue(b) + qBlue(c)) / 4);
        }
    }
    // Grey grain and a paper that is not quite white.
    std::vector<int> noise(size_t(turned.width()));
    for (int y = 0; y < turned.height(); ++y) {
        random.randomMany(25, noise);
        auto *row = reinterpret_cast<QRgb *>(turned.scanLine(y));
        for (int x = 0; x < turned.width(); ++x) {
            const int d = noise[size_t(x)] - 12 - 6;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                          std::clamp(qBlue(c) + d, 0, 255));
        }
    }
    page = turned;
}

// Draws image over the frame's visible box as the page is seen.
std::string imageContent(const PageFrame &frame, const std::string &name)
{
    // Image space is the unit square with the picture's top row at v = 1; the picture is the
    // seen page, so its corners go where the seen page's corners are in user space.
    const QSizeF seen = frame.seenSizeMm();
    const QPointF origin = frame.toUserSpace(QPointF(0, seen.height()));
    const QPointF along = frame.toUserSpace(QPointF(seen.width(), seen.height())) - origin;
    const QPointF up = frame.toUserSpace(QPointF(0, 0)) - origin;
    return "q " + pdfNumber(along.x()) + " " + pdfNumber(along.y()) + " " + pdfNumber(up.x()) + " " +
           pdfNumber(up.y()) + " " + pdfNumber(origin.x()) + " " + pdfNumber(origin.y()) + " cm " + name + " Do Q\n";
}

} // namespace

bool flattenPages(const QString &input, const QString &output, const std::vector<int> &pages,
                  const FlattenOptions &options, const QString &password, QString *error,
                  const ProgressCallback &progress)
{
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QByteArray secret = password.toUtf8();
    std::unique_ptr<Poppler::Document> rendered = Poppler::Document::load(input, secret, secret);
    if (!rendered || rendered->isLocked())
        return fail(QStringLiteral("Не удалось отрисовать страницы для вплавления."));
    rendered->setRenderHint(Poppler::Document::Antialiasing);
    rendered->setRenderHint(Poppler::Document::TextAntialiasing);
    rendered->setRenderHint(Poppler::Document::HideAnnotations);

    PdfInput opened = openPdf(input, password);
    if (!opened.pdf)
        return fail(opened.error);
    QPDF &pdf = *opened.pdf;
    try {
        const std::vector<QPDFObjectHandle> &all = pdf.getAllPages();
        for (size_t done = 0; done < pages.size(); ++done) {
            const int index = pages[done];
            if (progress)
                progress(QStringLiteral("Вплавление страниц: "), int(done * 90 / pages.size()));
            if (index < 0 || size_t(index) >= all.size() || index >= rendered->numPages())
                continue;
            QPDFPageObjectHelper page(all[size_t(index)]);
            const std::optional<PageFrame> frame = pageFrameOf(page);
            const std::unique_ptr<Poppler::Page> source = rendered->page(index);
            if (!frame || !source)
                continue;
            // Poppler ignores UserUnit: a page of larger units is rendered that much finer to
            // reach the asked resolution on paper.
            const double dpi = options.dpi * frame->userUnit;
            QImage picture = source->renderToImage(dpi, dpi);
            if (picture.isNull())
                return fail(QStringLiteral("Не удалось отрисовать страницу %1 для вплавления.").arg(index + 1));
            picture = picture.convertToFormat(QImage::Format_RGB32);
            if (options.scanned)
                scannedLook(picture, options.seed, index);
            const QByteArray jpeg = writeJpeg(picture, JpegQuality);
            QPDFObjectHandle image = pdf.newStream();
            image.replaceStreamData(jpeg.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                                    QPDFObjectHandle::newNull());
            QPDFObjectHandle dict = image.getDict();
            dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
            dict.replaceKey("/Width", QPDFObjectHandle::newInteger(picture.width()));
            dict.replaceKey("/Height", QPDFObjectHandle::newInteger(picture.height()));
            dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
            dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            xobjects.replaceKey("/VelunorPage", image);
            resources.replaceKey("/XObject", xobjects);
            QPDFObjectHandle pageObject = page.getObjectHandle();
            pageObject.replaceKey("/Resources", resources);
            pageObject.replaceKey("/Contents", pdf.newStream(imageContent(*frame, "/VelunorPage")));
            // A transparency group of the old content would only slow readers down now.
            pageObject.removeKey("/Group");
        }
        QString why;
        std::exception_ptr failure;
        const auto percent = [&](int p) {
            if (progress)
                progress(QStringLiteral("Вплавление страниц: "), 90 + p / 10);
        };
        const bool written = saveWholeFile(
            output, [&](QIODevice &device) { return writeDocument(pdf, device, percent, &failure); }, &why);
        if (!written) {
            if (failure)
                std::rethrow_exception(failure);
            return fail(writeFailure(output, why));
        }
    } catch (const QPDFExc &e) {
        return fail(
            QStringLiteral("Вплавить печать не удалось: %1.").arg(QString::fromStdString(e.getMessageDetail())));
    }
    // Anything else (a stop asked through progress, memory) goes to the caller as it is.
    return true;
}

} // namespace velunor
