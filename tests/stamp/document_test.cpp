// What stamping keeps and what it adds: the document's text, one stored copy of the seal however
// many pages show it, the ink's opacity and blend mode, the same tilts from the same seed.
#include "stamp/pdfstamp.h"
#include "stampfixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <set>

using namespace velunor;
using namespace velunor::test;

namespace {

// Each test starts from a new 100-page text PDF in its own temporary directory.
class StampDocument : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        text100 = dir.filePath(QStringLiteral("text100.pdf"));
        writeTextPdf(text100, 100);
    }

    // The whole `base` placement is copied into the seal and then its pages are replaced, so any
    // pages already set in base are ignored.
    StampOutcome stamp(const QString &in, const QString &out, const QString &pages, const MarkPlacement &base = {})
    {
        StampRequest request;
        request.input = in;
        request.output = out;
        StampMark seal = roundSeal(0x00A03000);
        seal.placement = base;
        seal.placement.pages = *PageSelection::parse(pages);
        request.marks.push_back(seal);
        return stampPdf(request);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString text100;
};

// The QPDF object is returned on the heap. Object handles taken from it are valid only while it
// lives, so callers keep the pointer, or use it within one full expression as
// stampStreams(*open(...)) does.
std::unique_ptr<QPDF> open(const QString &path)
{
    auto pdf = std::make_unique<QPDF>();
    // If the file cannot be parsed, processFile throws, and the exception fails the test.
    pdf->processFile(QFile::encodeName(path).constData());
    return pdf;
}

// The form XObjects each page's resources name (by object number).
std::set<int> formsOnPages(QPDF &pdf)
{
    // A set is used, so one form shared by all 100 pages counts once. Ten separate copies of the
    // seal would count ten times.
    std::set<int> forms;
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        // getAttribute also finds /Resources inherited from parent nodes of the page tree. With
        // false, no copy of a shared dictionary is made.
        QPDFObjectHandle xobjects = QPDFPageObjectHelper(page).getAttribute("/Resources", false).getKey("/XObject");
        if (!xobjects.isDictionary())
            continue;
        for (const auto &entry : xobjects.getDictAsMap()) {
            QPDFObjectHandle object = entry.second;
            // Only form XObjects are counted. Image XObjects in the same dictionary are left out.
            if (object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                forms.insert(object.getObjectID());
        }
    }
    return forms;
}

// The content added by the stamper to each page (the last content stream), as text.
std::vector<std::string> stampStreams(QPDF &pdf)
{
    std::vector<std::string> streams;
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        QPDFObjectHandle contents = page.getKey("/Contents");
        // /Contents may be a single stream or an array of streams. Only the last item is taken, on
        // the assumption that the stamper appends its content after the page's own.
        QPDFObjectHandle last = contents.isArray() ? contents.getArrayItem(contents.getArrayNItems() - 1) : contents;
        // getStreamData returns the stream's data after its filters are decoded, so the content
        // operators can be searched as plain text.
        auto data = last.getStreamData();
        streams.emplace_back(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
    }
    return streams;
}

} // namespace

TEST_F(StampDocument, TextExtractionIsTheSameBeforeAndAfter)
{
    if (!popplerAvailable())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    MarkPlacement p;
    p.from = PageAnchor::TopLeft;
    p.atMm = QPointF(60, 40); // over the lines of text
    p.multiply = true;
    p.opacity = 0.8;
    // Tilts are turned on here, so extraction must come out the same even with a rotated seal
    // drawn over the lines of text.
    p.variation = {8, 2, 11};
    ASSERT_TRUE(stamp(text100, path("out.pdf"), QStringLiteral("all"), p).ok());
    const QByteArray before = pdfText(text100);
    ASSERT_TRUE(before.contains("стороны договорились"));
    EXPECT_EQ(pdfText(path("out.pdf")), before);
}

TEST_F(StampDocument, SealIsStoredOnceForAHundredPages)
{
    const StampOutcome one = stamp(text100, path("one.pdf"), QStringLiteral("first"));
    const StampOutcome all = stamp(text100, path("all.pdf"), QStringLiteral("all"));
    ASSERT_TRUE(one.ok() && all.ok());
    EXPECT_EQ(one.pagesStamped, 1);
    EXPECT_EQ(all.pagesStamped, 100);
    const std::unique_ptr<QPDF> pdf = open(path("all.pdf"));
    // Exactly one form is found across all 100 pages, so every page names the same stored seal.
    EXPECT_EQ(formsOnPages(*pdf).size(), 1u);
    // The other 99 pages add their few placing bytes, not 99 seals.
    const qint64 seal = QFileInfo(path("one.pdf")).size() - QFileInfo(text100).size();
    const qint64 growth = QFileInfo(path("all.pdf")).size() - QFileInfo(text100).size();
    EXPECT_GT(seal, 5000);
    // For example, if one page adds 6000 bytes, the 100-page file may grow by less than 6000 +
    // 39600 = 45600 bytes. Storing 100 copies of the seal would need about 600000.
    EXPECT_LT(growth, seal + 99 * 400) << "one page adds " << seal << " bytes";
}

TEST_F(StampDocument, InkHasItsOpacityAndMultiplyBlend)
{
    MarkPlacement p;
    p.opacity = 0.7;
    p.multiply = true;
    ASSERT_TRUE(stamp(text100, path("out.pdf"), QStringLiteral("2"), p).ok());
    const std::unique_ptr<QPDF> pdf = open(path("out.pdf"));
    // Index 1 is the second page, the only one in the selection.
    QPDFObjectHandle states =
        QPDFPageObjectHelper(pdf->getAllPages().at(1)).getAttribute("/Resources", false).getKey("/ExtGState");
    ASSERT_TRUE(states.isDictionary());
    bool found = false;
    for (const auto &entry : states.getDictAsMap()) {
        QPDFObjectHandle state = entry.second;
        // The seal's graphics state is found by its blend mode. Both the fill alpha (/ca) and the
        // stroke alpha (/CA) must equal the asked opacity.
        if (state.getKey("/BM").isNameAndEquals("/Multiply")) {
            found = true;
            EXPECT_DOUBLE_EQ(state.getKey("/ca").getNumericValue(), 0.7);
            EXPECT_DOUBLE_EQ(state.getKey("/CA").getNumericValue(), 0.7);
        }
    }
    EXPECT_TRUE(found);
    // Page 1 was not asked for and has no seal.
    const std::vector<std::string> streams = stampStreams(*pdf);
    // " Do " is the operator that paints an XObject, so its absence from page 1's last stream
    // means no seal was placed on that page.
    EXPECT_EQ(streams[0].find(" Do "), std::string::npos);
    EXPECT_NE(streams[1].find(" Do "), std::string::npos);
}

TEST_F(StampDocument, SameSeedSameTiltsOtherSeedOthers)
{
    MarkPlacement p;
    p.variation = {10, 3, 1234};
    ASSERT_TRUE(stamp(text100, path("a.pdf"), QStringLiteral("1-20"), p).ok());
    ASSERT_TRUE(stamp(text100, path("b.pdf"), QStringLiteral("1-20"), p).ok());
    p.variation.seed = 1235;
    ASSERT_TRUE(stamp(text100, path("c.pdf"), QStringLiteral("1-20"), p).ok());
    const std::vector<std::string> a = stampStreams(*open(path("a.pdf")));
    const std::vector<std::string> b = stampStreams(*open(path("b.pdf")));
    const std::vector<std::string> c = stampStreams(*open(path("c.pdf")));
    // Two runs with the same seed must give identical content for every page, which makes the
    // tilts reproducible.
    EXPECT_EQ(a, b);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_NE(a[i], c[i]) << "page " << i + 1;
    // Every page its own tilt.
    EXPECT_EQ(std::set<std::string>(a.begin(), a.begin() + 20).size(), 20u);
}

TEST_F(StampDocument, MultiplyKeepsBlackPrintBlackUnderColouredInk)
{
    if (!popplerAvailable())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    BlankPage page;
    page.blackBar = true;
    writeBlankPdf(path("bar.pdf"), {page});
    MarkPlacement p;
    p.from = PageAnchor::Centre;
    p.atMm = QPointF(0, 0);
    const auto blueOverBar = [&](bool multiply) {
        p.multiply = multiply;
        EXPECT_TRUE(stamp(path("bar.pdf"), path("out.pdf"), QStringLiteral("all"), p).ok());
        const QImage image = renderPage(path("out.pdf"), 1, 150);
        // The bar's middle row, across the seal.
        int blue = 0;
        const int y = image.height() / 2;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // A pixel counts as blue only when its blue part is high and its red part is low. A
            // black bar that stays black never passes this test.
            blue += qBlue(c) > 100 && qRed(c) < 100 ? 1 : 0;
        }
        return blue;
    };
    EXPECT_GT(blueOverBar(false), 20); // opaque ink covers the print
    EXPECT_EQ(blueOverBar(true), 0);   // multiplied ink leaves it black
}

TEST_F(StampDocument, SealIsAtTrueSizeOrTheAskedPercent)
{
    if (!popplerAvailable())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    constexpr double Dpi = 300;
    const StampMark seal = roundSeal();
    writeBytes(path("seal.pdf"), seal.pdf);
    // The seal's PDF is rendered on its own to give the reference size. More than 300 px at 300
    // dpi means wider than 25.4 mm.
    const QRectF alone = inkBounds(renderPage(path("seal.pdf"), 1, Dpi));
    ASSERT_GT(alone.width(), 300);
    BlankPage big;
    big.media = QRectF(0, 0, 150 * Pt, 150 * Pt);
    writeBlankPdf(path("blank.pdf"), {big});
    for (const double percent : {100.0, 50.0}) {
        MarkPlacement p;
        p.from = PageAnchor::Centre;
        p.atMm = QPointF(0, 0);
        p.scalePercent = percent;
        ASSERT_TRUE(stamp(path("blank.pdf"), path("out.pdf"), QStringLiteral("all"), p).ok());
        const QRectF ink = inkBounds(renderPage(path("out.pdf"), 1, Dpi));
        // The tolerance of 1.5 px at 300 dpi is about 0.13 mm. For example, an alone width of 472
        // px must come out between 234.5 and 237.5 px at 50 %.
        EXPECT_NEAR(ink.width(), alone.width() * percent / 100, 1.5) << percent;
        EXPECT_NEAR(ink.height(), alone.height() * percent / 100, 1.5) << percent;
    }
}

TEST_F(StampDocument, OutlinesMetadataLinksAndFieldsAreKept)
{
    addDocumentParts(text100, path("parts.pdf"));
    ASSERT_TRUE(stamp(path("parts.pdf"), path("out.pdf"), QStringLiteral("1-2")).ok());
    const std::unique_ptr<QPDF> pdf = open(path("out.pdf"));
    std::vector<QPDFObjectHandle> pages = pdf->getAllPages();
    QPDFObjectHandle info = pdf->getTrailer().getKey("/Info");
    EXPECT_EQ(info.getKey("/Title").getUTF8Value(), "Supply contract 17");
    EXPECT_EQ(info.getKey("/Author").getUTF8Value(), "Legal department");
    QPDFObjectHandle entry = pdf->getRoot().getKey("/Outlines").getKey("/First");
    EXPECT_EQ(entry.getKey("/Title").getUTF8Value(), "Section two");
    // The outline's destination must still point to the object of the second page, so stamping
    // kept the page objects themselves.
    EXPECT_EQ(entry.getKey("/Dest").getArrayItem(0).getObjGen(), pages.at(1).getObjGen());
    QPDFObjectHandle annots = pages.at(0).getKey("/Annots");
    ASSERT_EQ(annots.getArrayNItems(), 2);
    EXPECT_EQ(annots.getArrayItem(0).getKey("/A").getKey("/URI").getUTF8Value(), "https://example.org/terms");
    QPDFObjectHandle field = pdf->getRoot().getKey("/AcroForm").getKey("/Fields").getArrayItem(0);
    EXPECT_EQ(field.getKey("/V").getUTF8Value(), "Ivanov");
    // The form field and the page's second annotation must be the same object, so the link between
    // field and widget survives stamping.
    EXPECT_EQ(field.getObjGen(), annots.getArrayItem(1).getObjGen());
}
