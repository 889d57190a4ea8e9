/*
 * Keeps one PDF open through two libraries: qpdf supplies page frames and the signature check,
 * poppler the page pictures. It also renders a mark's one-page PDF into a premultiplied image with
 * real transparency. open builds new state apart and swaps it in only when both libraries have
 * opened the file, so a failed open leaves the previous document in place. Page queries check the
 * index against pageCount, the smaller of the two libraries' counts.
 */
#include "stamp/pdfpreview.h"

#include "stamp/pdfpages.h"
#include "stamp/stampmark.h"

#include <algorithm>
#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace velunor {

namespace {

void setHints(Poppler::Document &doc)
{
    doc.setRenderHint(Poppler::Document::Antialiasing);
    doc.setRenderHint(Poppler::Document::TextAntialiasing);
}

} // namespace

struct PdfPreview::Data {
    QString path;
    QString password;
    PdfInput input;
    std::unique_ptr<Poppler::Document> pictures;
    bool isSigned = false;
};

// d is never null: an empty Data makes isOpen false and pageCount zero.
PdfPreview::PdfPreview() : d(std::make_unique<Data>())
{
}
PdfPreview::~PdfPreview() = default;

PdfProblem PdfPreview::open(const QString &path, const QString &password, QString *error)
{
    auto data = std::make_unique<Data>();
    data->input = openPdf(path, password);
    if (!data->input.pdf) {
        if (error)
            *error = data->input.error;
        return data->input.problem;
    }
    const QByteArray secret = password.toUtf8();
    // The one password is given to poppler as both owner and user password; a document still
    // locked after loading cannot be shown.
    data->pictures = Poppler::Document::load(path, secret, secret);
    if (!data->pictures || data->pictures->isLocked()) {
        if (error)
            *error = QStringLiteral("Не удалось показать страницы файла.");
        return PdfProblem::Unreadable;
    }
    setHints(*data->pictures);
    try {
        data->isSigned = hasDigitalSignature(*data->input.pdf);
    } catch (...) {
        // A form too damaged to read is no signature to protect.
    }
    data->path = path;
    data->password = password;
    d = std::move(data);
    return PdfProblem::None;
}

bool PdfPreview::isOpen() const
{
    return d->input.pdf != nullptr;
}

QString PdfPreview::path() const
{
    return d->path;
}

QString PdfPreview::password() const
{
    return d->password;
}

int PdfPreview::pageCount() const
{
    if (!isOpen())
        return 0;
    try {
        // In a damaged file the two libraries may count pages differently; the smaller count keeps
        // every index valid for both. An exception while qpdf reads the page tree gives zero
        // pages.
        return int(std::min<size_t>(d->input.pdf->getAllPages().size(), size_t(d->pictures->numPages())));
    } catch (...) {
        return 0;
    }
}

bool PdfPreview::isSigned() const
{
    return d->isSigned;
}

std::optional<PageFrame> PdfPreview::frame(int index) const
{
    if (index < 0 || index >= pageCount())
        return std::nullopt;
    try {
        QPDFPageObjectHelper page(d->input.pdf->getAllPages().at(size_t(index)));
        return pageFrameOf(page);
    } catch (...) {
        return std::nullopt;
    }
}

QImage PdfPreview::render(int index, double dpi) const
{
    if (index < 0 || index >= pageCount())
        return {};
    const std::unique_ptr<Poppler::Page> page = d->pictures->page(index);
    return page ? page->renderToImage(dpi, dpi) : QImage();
}

QImage renderMark(const StampMark &mark, double dpi)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(mark.pdf);
    if (!doc)
        return {};
    setHints(*doc);
    const std::unique_ptr<Poppler::Page> page = doc->page(0);
    if (!page)
        return {};
    // Rendered over white and over black: where the two differ, the paper shows through. Over
    // black each pixel is its colour times its coverage, which is the premultiplied colour.
    doc->setPaperColor(Qt::white);
    const QImage onWhite = page->renderToImage(dpi, dpi).convertToFormat(QImage::Format_RGB32);
    doc->setPaperColor(Qt::black);
    const QImage onBlack = page->renderToImage(dpi, dpi).convertToFormat(QImage::Format_RGB32);
    if (onWhite.isNull() || onWhite.size() != onBlack.size())
        return {};
    QImage picture(onWhite.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *w = reinterpret_cast<const QRgb *>(onWhite.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(onBlack.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The largest channel difference between the two renders is how much paper shows
            // through. Example: a half-covering red pixel is (255,128,128) on white and (128,0,0)
            // on black, so seen is 128, alpha 127 and the colour (127,0,0). A clear pixel gives
            // seen 255 and alpha 0.
            const int seen =
                std::max({qRed(w[x]) - qRed(b[x]), qGreen(w[x]) - qGreen(b[x]), qBlue(w[x]) - qBlue(b[x])});
            const int alpha = std::clamp(255 - seen, 0, 255);
            // Each channel is capped at alpha so the pixel stays a valid premultiplied colour even
            // when rounding leaves the black render brighter than the coverage.
            out[x] =
                qRgba(std::min(qRed(b[x]), alpha), std::min(qGreen(b[x]), alpha), std::min(qBlue(b[x]), alpha), alpha);
        }
    }
    return picture;
}

} // namespace velunor
