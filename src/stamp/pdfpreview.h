#pragma once
// A PDF as the stamping window shows it: each page's frame as the stamper will see it (qpdf) and
// its picture (poppler), one page rendered at a time; and the picture of a mark, rendered from the
// very PDF page that will be stamped, on a transparent background.

#include "stamp/pageframe.h"
#include "stamp/pdfinput.h"

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

namespace velunor {

struct StampMark;

class PdfPreview {
public:
    PdfPreview();
    ~PdfPreview();
    PdfPreview(const PdfPreview &) = delete;
    PdfPreview &operator=(const PdfPreview &) = delete;

    // Opens path for showing; the problem (and *error, Russian) as openPdf reports it.
    PdfProblem open(const QString &path, const QString &password, QString *error);
    bool isOpen() const;
    QString path() const;
    QString password() const;
    int pageCount() const;
    bool isSigned() const;
    // Nothing for a page without a usable size.
    std::optional<PageFrame> frame(int index) const;
    // The page as seen (rotation applied) at dpi, white paper, annotations shown.
    QImage render(int index, double dpi) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The mark at dpi, transparent where nothing is drawn.
QImage renderMark(const StampMark &mark, double dpi);

} // namespace velunor
