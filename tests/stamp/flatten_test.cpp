// "Вплавить": the stamped pages become pictures of themselves, in the same place on the same page
// boxes, and no drawing of the seal is left to lift out.
#include "stamp/pdfstamp.h"
#include "stampfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

using namespace velunor;
using namespace velunor::test;

namespace {

// The XObjects a page's resources name, by subtype ("/Image", "/Form").
std::vector<std::string> xobjectKinds(const QString &file, int page, const char *password = nullptr)
{
    // `page` is a zero-based index. The password is passed only for encrypted files.
    QPDF pdf;
    pdf.processFile(QFile::encodeName(file).constData(), password);
    std::vector<std::string> kinds;
    QPDFObjectHandle xobjects =
        QPDFPageObjectHelper(pdf.getAllPages().at(size_t(page))).getAttribute("/Resources", false).getKey("/XObject");
    if (xobjects.isDictionary()) {
        for (const std::string &key : xobjects.getKeys())
            kinds.push_back(xobjects.getKey(key).getDict().getKey("/Subtype").getName());
    }
    return kinds;
}

} // namespace

TEST(StampFlatten, StampedPagesBecomePicturesOthersStayText)
{
    if (!popplerAvailable())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    StampRequest request;
    request.input = dir.filePath(QStringLiteral("text.pdf"));
    request.output = dir.filePath(QStringLiteral("flat.pdf"));
    writeTextPdf(request.input, 3);
    StampMark seal = roundSeal();
    seal.placement.pages = *PageSelection::parse(QStringLiteral("2"));
    seal.placement.multiply = true;
    request.marks.push_back(seal);
    request.flatten.dpi = 100;
    const StampOutcome outcome = stampPdf(request);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    // Index 1 is page 2, the only stamped page. It must now name exactly one image, while page 1
    // names no XObjects at all.
    EXPECT_EQ(xobjectKinds(request.output, 1), std::vector<std::string>{"/Image"});
    EXPECT_EQ(xobjectKinds(request.output, 0), std::vector<std::string>{});
    const QByteArray text = pdfText(request.output);
    EXPECT_TRUE(text.contains("Страница 1,"));
    // Page 2's text has become part of a picture, so extraction no longer finds it.
    EXPECT_FALSE(text.contains("Страница 2,"));
    EXPECT_TRUE(text.contains("Страница 3,"));
}

TEST(StampFlatten, PictureLiesWhereThePageWasOnRotatedAndCroppedPages)
{
    if (!popplerAvailable())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    constexpr double Dpi = 200;
    QTemporaryDir dir;
    BlankPage page;
    // The media box starts at a negative x, and the crop box is inset from it. The picture
    // therefore has to follow boxes whose origins are not zero.
    page.media = QRectF(-100, 50, 200 * Pt, 150 * Pt);
    page.crop = QRectF(-100 + 30 * Pt, 50 + 20 * Pt, 120 * Pt, 90 * Pt);
    for (const int rotate : {0, 90, 270}) {
        page.rotate = rotate;
        StampRequest request;
        request.input = dir.filePath(QStringLiteral("blank.pdf"));
        request.output = dir.filePath(QStringLiteral("flat.pdf"));
        writeBlankPdf(request.input, {page});
        StampMark seal = roundSeal();
        seal.placement.from = PageAnchor::TopLeft;
        seal.placement.atMm = QPointF(35, 30);
        request.marks.push_back(seal);
        request.flatten.dpi = 200;
        ASSERT_TRUE(stampPdf(request).ok()) << rotate;
        ASSERT_EQ(xobjectKinds(request.output, 0), std::vector<std::string>{"/Image"});
        const QImage image = renderPage(request.output, 1, Dpi);
        const QRectF ink = inkBounds(image);
        ASSERT_FALSE(ink.isEmpty()) << rotate;
        // Pixels are converted to millimetres with 25.4 / Dpi. For example, a centre at pixel 276
        // at 200 dpi gives about 35.05 mm.
        const QPointF centre = ink.center() * 25.4 / Dpi;
        EXPECT_NEAR(centre.x(), 35, 0.3) << rotate;
        // The 0.3 mm tolerance is about 2.4 px at 200 dpi, and it must hold for each of the three
        // rotations.
        EXPECT_NEAR(centre.y(), 30, 0.3) << rotate;
    }
}

TEST(StampFlatten, EncryptedDocumentStaysEncrypted)
{
    QTemporaryDir dir;
    writeTextPdf(dir.filePath(QStringLiteral("text.pdf")), 1);
    encryptPdf(dir.filePath(QStringLiteral("text.pdf")), dir.filePath(QStringLiteral("locked.pdf")), "pw");
    StampRequest request;
    request.input = dir.filePath(QStringLiteral("locked.pdf"));
    request.output = dir.filePath(QStringLiteral("flat.pdf"));
    request.password = QStringLiteral("pw");
    request.marks.push_back(roundSeal());
    request.flatten.dpi = 72;
    request.flatten.scanned = true;
    ASSERT_TRUE(stampPdf(request).ok());
    // Without a password the output must report NeedsPassword, so flattening kept the encryption.
    EXPECT_EQ(openPdf(request.output).problem, PdfProblem::NeedsPassword);
    // With the password, page 1 must contain a single image.
    EXPECT_EQ(xobjectKinds(request.output, 0, "pw"), std::vector<std::string>{"/Image"});
}
