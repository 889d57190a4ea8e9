/*
 * Builds the PDF inputs the stamp tests feed in and reads back what stamping produced. Text
 * documents come from Qt's PDF writer; blank pages and encrypted, signed or annotated copies are
 * put together object by object with qpdf and written with QPDFWriter. The reading side runs
 * poppler's pdftoppm and pdftotext from PATH and measures the dark pixels of a rendered page.
 */
#include "stampfixtures.h"

#include "templates/sealtemplates.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>

namespace velunor::test {

namespace {

std::string num(double v)
{
    // Fixed notation with four decimals, so a PDF number never comes out in exponent form.
    return QByteArray::number(v, 'f', 4).toStdString();
}

// Built with QByteArray: GCC 12 warns falsely about chains of std::string + at -O3.
std::string box(const QRectF &r)
{
    // left, top(), right, bottom() of a QRectF whose y is the lower left corner give PDF's llx lly
    // urx ury; the default 120 by 90 mm media becomes [0.0000 0.0000 340.1575 255.1181].
    return QByteArray("[%1 %2 %3 %4]")
        .replace("%1", num(r.left()).c_str())
        .replace("%2", num(r.top()).c_str())
        .replace("%3", num(r.right()).c_str())
        .replace("%4", num(r.bottom()).c_str())
        .toStdString();
}

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

void writeTextPdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(42); // about 10 pt at 300 dpi
    painter.setFont(font);
    for (int p = 0; p < pages; ++p) {
        // The writer starts with one page, so new ones are added only before the second and later
        // pages.
        if (p > 0)
            writer.newPage();
        for (int line = 0; line < 40; ++line)
            painter.drawText(QPointF(0, 60 + line * 80),
                             QStringLiteral("Страница %1, строка %2: стороны договорились о нижеследующем.")
                                 .arg(p + 1)
                                 .arg(line + 1));
    }
}

void writeBlankPdf(const QString &path, const std::vector<BlankPage> &pages)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper doc(pdf);
    for (const BlankPage &p : pages) {
        QByteArray content;
        if (p.blackBar) {
            const QRectF r = p.crop.value_or(p.media);
            // 0 g sets black fill; re f fills a rectangle spanning the crop box, or the media box
            // without one, at full width, 10 mm high and centred on its middle y.
            content = QByteArray("0 g ") + num(r.left()).c_str() + ' ' + num(r.center().y() - 5 * Pt).c_str() + ' ' +
                      num(r.width()).c_str() + ' ' + num(10 * Pt).c_str() + " re f\n";
        }
        QByteArray dict =
            QByteArray("<< /Type /Page /MediaBox ") + box(p.media).c_str() + " /Rotate " + QByteArray::number(p.rotate);
        // CropBox and UserUnit are written only when set, leaving PDF's defaults of the MediaBox
        // and 1 otherwise.
        if (p.crop)
            dict += QByteArray(" /CropBox ") + box(*p.crop).c_str();
        if (p.userUnit != 1)
            dict += QByteArray(" /UserUnit ") + num(p.userUnit).c_str();
        dict += " /Resources << >> >>";
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(dict.toStdString()));
        page.replaceKey("/Contents", pdf.newStream(content.toStdString()));
        doc.addPage(QPDFPageObjectHelper(page), false);
    }
    // The writer keeps the name's pointer until it is done.
    const QByteArray name = QFile::encodeName(path);
    QPDFWriter writer(pdf, name.constData());
    writer.write();
}

// Rewrites in with R6 (AES-256) encryption behind the user password; allowChanges switches the
// four change permissions together, while printing and metadata encryption stay on.
void encryptPdf(const QString &in, const QString &out, const char *userPassword, bool allowChanges)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(in).constData());
    const QByteArray name = QFile::encodeName(out);
    QPDFWriter writer(pdf, name.constData());
    writer.setR6EncryptionParameters(userPassword, "owner-secret", true, true, allowChanges, allowChanges, allowChanges,
                                     allowChanges, qpdf_r3p_full, true);
    writer.write();
}

void addSignatureField(const QString &in, const QString &out)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(in).constData());
    // A value shaped like a filled signature, with a placeholder ByteRange and short Contents
    // rather than real signed bytes.
    QPDFObjectHandle value = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 10 20 10] "
        "/Contents <3082> >>"));
    // One object serves as both field and widget, with a zero-size Rect.
    QPDFObjectHandle field = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /FT /Sig /T (Signature1) /Type /Annot /Subtype /Widget /Rect [0 0 0 0] >>"));
    field.replaceKey("/V", value);
    field.replaceKey("/P", pdf.getAllPages().at(0));
    QPDFObjectHandle form = QPDFObjectHandle::parse("<< /SigFlags 3 >>");
    form.replaceKey("/Fields", QPDFObjectHandle::newArray({field}));
    pdf.getRoot().replaceKey("/AcroForm", form);
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({field}));
    const QByteArray name = QFile::encodeName(out);
    QPDFWriter writer(pdf, name.constData());
    writer.write();
}

// The input needs at least two pages: the outline entry points at pages.at(1), which throws
// otherwise.
void addDocumentParts(const QString &in, const QString &out)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(in).constData());
    const std::vector<QPDFObjectHandle> &pages = pdf.getAllPages();
    // A one-entry outline: /First and /Last both point at the entry, whose /Dest fits page 2 to
    // the window.
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 1 >>"));
    QPDFObjectHandle entry = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (Section two) >>"));
    entry.replaceKey("/Parent", outlines);
    entry.replaceKey("/Dest", QPDFObjectHandle::newArray({pages.at(1), QPDFObjectHandle::newName("/Fit")}));
    outlines.replaceKey("/First", entry);
    outlines.replaceKey("/Last", entry);
    pdf.getRoot().replaceKey("/Outlines", outlines);
    QPDFObjectHandle info =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (Supply contract 17) /Author (Legal department) >>"));
    pdf.getTrailer().replaceKey("/Info", info);
    QPDFObjectHandle link = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [50 50 200 80] /Border [0 0 0] "
                                "/A << /S /URI /URI (https://example.org/terms) >> >>"));
    QPDFObjectHandle field = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (buyer) /V (Ivanov) /Rect [300 50 500 80] >>"));
    field.replaceKey("/P", pages.at(0));
    QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
    form.replaceKey("/Fields", QPDFObjectHandle::newArray({field}));
    // The AcroForm and page 1's /Annots are replaced, not merged.
    pdf.getRoot().replaceKey("/AcroForm", form);
    QPDFObjectHandle page = pages.at(0);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({link, field}));
    const QByteArray name = QFile::encodeName(out);
    QPDFWriter writer(pdf, name.constData());
    writer.write();
}

// Forces 40 mm on the round template so the placement tests' size checks hold, then makes the mark
// under the name round.v80.
StampMark roundSeal(uint32_t ink)
{
    SealDocument doc = *buildTemplate(QStringLiteral("round"));
    doc.sealSizeMm = 40;
    doc.inkColor = ink;
    return *sealMark(doc, QStringLiteral("round.v80"));
}

bool popplerAvailable()
{
    return !tool("pdftoppm").isEmpty() && !tool("pdftotext").isEmpty();
}

QImage renderPage(const QString &pdf, int page, double dpi)
{
    QTemporaryDir dir;
    QProcess p;
    // -cropbox renders the seen page, -singlefile names the output page.png without a page number,
    // and -f/-l pick one page; the temporary folder is removed only after the image is loaded.
    p.start(tool("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-cropbox"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), pdf, dir.filePath(QStringLiteral("page"))});
    // A run longer than 60 s or ending nonzero gives a null image.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

QByteArray pdfText(const QString &pdf)
{
    QProcess p;
    // -layout keeps text in its place on the line, and - sends it to standard output, read whole
    // once finished.
    p.start(tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QRectF inkBounds(const QImage &image)
{
    // Bounds start inverted so the first dark pixel sets all four; right still -1 after the scan
    // means no ink.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are read as QRgb, so the image must be 32-bit, as renderPage's RGB32 is.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            if (std::min({qRed(c), qGreen(c), qBlue(c)}) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    // Bounds are inclusive pixel indices, hence the + 1: one dark pixel at (5, 7) gives a 1 by 1
    // box at 5, 7.
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

} // namespace velunor::test
