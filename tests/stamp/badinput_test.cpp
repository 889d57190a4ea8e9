// Inputs that cannot simply be stamped: each gets its message, and nothing is written unless the
// file could be stamped after all (a repaired file, an allowed signature, the right password).
#include "document/exceptiontext.h"
#include "stamp/pdfstamp.h"
#include "stampfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDFExc.hh>

using namespace velunor;
using namespace velunor::test;

namespace {

// Each test gets a fresh temporary directory holding a three-page text PDF at `text`. Every stamp
// call writes to the same out.pdf there, so written() tells whether any call in the test left a
// file behind.
class StampBadInput : public testing::Test {
protected:
    void SetUp() override
    {
        // The assertion ends the test before anything is written into a directory that could not
        // be created. Every later path, writeBytes and fileBytes call depends on that directory.
        ASSERT_TRUE(dir.isValid());
        text = path("text.pdf");
        // The count of three matters below: the tests expect pagesStamped to be 3, and the
        // selection "1,7" relies on page 7 not existing.
        writeTextPdf(text, 3);
    }

    // Builds a request with a single round seal. The `pages` text is parsed as a page selection
    // and the result is dereferenced without a check, so callers must pass a selection the parser
    // accepts. Each call writes to out(), so calls made one after another replace the same file.
    StampOutcome stamp(const QString &in, const QString &pages = QStringLiteral("all"), const QString &password = {},
                       bool allowSigned = false)
    {
        StampRequest request;
        request.input = in;
        request.output = out();
        request.password = password;
        request.allowSigned = allowSigned;
        StampMark seal = roundSeal();
        seal.placement.pages = *PageSelection::parse(pages);
        request.marks.push_back(seal);
        return stampPdf(request);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The output path is fixed. A test that expects nothing written must therefore check written()
    // before any call that succeeds.
    QString out() const { return path("out.pdf"); }
    bool written() const { return QFile::exists(out()); }

    QTemporaryDir dir;
    QString text;
};

} // namespace

TEST_F(StampBadInput, EncryptedFileNeedsItsPassword)
{
    // The same locked file is tried three times: with no password, with a wrong one, then with the
    // right one. Only the last try may produce output.
    encryptPdf(text, path("locked.pdf"), "secret");
    StampOutcome outcome = stamp(path("locked.pdf"));
    EXPECT_EQ(outcome.problem, StampProblem::Input);
    EXPECT_EQ(outcome.inputProblem, PdfProblem::NeedsPassword);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("зашифрован"))) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("locked.pdf")));
    EXPECT_FALSE(written());

    outcome = stamp(path("locked.pdf"), QStringLiteral("all"), QStringLiteral("wrong"));
    EXPECT_EQ(outcome.inputProblem, PdfProblem::WrongPassword);
    EXPECT_FALSE(written());

    outcome = stamp(path("locked.pdf"), QStringLiteral("all"), QStringLiteral("secret"));
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.pagesStamped, 3);
    // The result keeps the document's protection: it opens only with the password again.
    const QString stamped = path("stamped.pdf");
    // The file is moved off out() first. Otherwise the next stamp would use the same path for
    // input and output, which InputIsNotOverwrittenUnlessAsked shows is refused as SameFile.
    ASSERT_TRUE(QFile::rename(out(), stamped));
    EXPECT_EQ(stamp(stamped).inputProblem, PdfProblem::NeedsPassword);
    EXPECT_TRUE(stamp(stamped, QStringLiteral("all"), QStringLiteral("secret")).ok());
}

TEST_F(StampBadInput, FileThatForbidsChangesOpensWithoutPasswordAndWarns)
{
    // The password is empty and the last argument is false. The test expects the file to open
    // without a password and to be stamped with exactly one warning.
    encryptPdf(text, path("restricted.pdf"), "", false);
    const StampOutcome outcome = stamp(path("restricted.pdf"));
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.warnings.size(), 1);
    EXPECT_TRUE(outcome.warnings[0].contains(QStringLiteral("запретил"))) << outcome.warnings[0].toStdString();
}

TEST_F(StampBadInput, DamagedFileIsRepairedWithAWarning)
{
    // The cross-reference table points nowhere: qpdf rebuilds it by reading the objects.
    QByteArray bytes = fileBytes(text);
    // The search starts from the end of the file, so it finds the final startxref keyword.
    // Everything from that keyword on is replaced by an offset far beyond the file's size.
    const qsizetype at = bytes.lastIndexOf("startxref");
    ASSERT_GT(at, 0);
    bytes = bytes.left(at) + "startxref\n999999\n%%EOF\n";
    writeBytes(path("damaged.pdf"), bytes);
    const StampOutcome outcome = stamp(path("damaged.pdf"));
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.repaired);
    ASSERT_EQ(outcome.warnings.size(), 1);
    EXPECT_TRUE(outcome.warnings[0].contains(QStringLiteral("восстановлен"))) << outcome.warnings[0].toStdString();
    EXPECT_EQ(outcome.pagesStamped, 3);
    EXPECT_TRUE(written());
}

TEST_F(StampBadInput, FilesBeyondRepairWriteNothing)
{
    const QByteArray pdf = fileBytes(text);
    // The three cases are a bare header, the first half of a real file, and a header followed by
    // filler with no objects. Each one must fail with a message that names the file.
    const std::pair<const char *, QByteArray> cases[] = {
        {"header only", pdf.left(20)},
        {"first half", pdf.left(pdf.size() / 2)},
        {"no objects", QByteArray("%PDF-1.7\n") + QByteArray(4000, 'x')},
    };
    for (const auto &[name, bytes] : cases) {
        writeBytes(path("broken.pdf"), bytes);
        const StampOutcome outcome = stamp(path("broken.pdf"));
        EXPECT_FALSE(outcome.ok()) << name;
        EXPECT_FALSE(outcome.error.isEmpty()) << name;
        EXPECT_TRUE(outcome.error.contains(QStringLiteral("broken.pdf"))) << name << outcome.error.toStdString();
        // Every case writes to the same out.pdf and none of them may succeed, so the file must
        // still be absent after each iteration.
        EXPECT_FALSE(written()) << name;
    }
}

TEST_F(StampBadInput, SignedFileIsRefusedUnlessAllowed)
{
    addSignatureField(text, path("signed.pdf"));
    StampOutcome outcome = stamp(path("signed.pdf"));
    EXPECT_EQ(outcome.problem, StampProblem::Signed);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("подпис"))) << outcome.error.toStdString();
    EXPECT_FALSE(written());

    // The same signed file is stamped again with allowSigned set to true. This time it must
    // succeed and give one warning.
    outcome = stamp(path("signed.pdf"), QStringLiteral("all"), {}, true);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.warnings.size(), 1);
    EXPECT_TRUE(outcome.warnings[0].contains(QStringLiteral("недействительна")));
    EXPECT_TRUE(written());
}

TEST_F(StampBadInput, NotAPdf)
{
    // The bytes begin with a zip signature under a .pdf name. The test expects NotPdf, so the
    // check is made on the content, not on the file's extension.
    writeBytes(path("letter.pdf"), "PK\x03\x04 this is a zip archive renamed");
    const StampOutcome outcome = stamp(path("letter.pdf"));
    EXPECT_EQ(outcome.inputProblem, PdfProblem::NotPdf);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("не PDF"))) << outcome.error.toStdString();
    EXPECT_FALSE(written());

    // A missing file and a directory are both reported as Unreadable, which is a different problem
    // from NotPdf.
    EXPECT_EQ(stamp(path("missing.pdf")).inputProblem, PdfProblem::Unreadable);
    EXPECT_EQ(stamp(dir.path()).inputProblem, PdfProblem::Unreadable);
    EXPECT_FALSE(written());
}

TEST_F(StampBadInput, PagesBeyondTheDocument)
{
    // The document has only three pages, so page 7 is out of range. The error must name the page,
    // and nothing may be written.
    const StampOutcome outcome = stamp(text, QStringLiteral("1,7"));
    EXPECT_EQ(outcome.problem, StampProblem::Pages);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("7"))) << outcome.error.toStdString();
    EXPECT_FALSE(written());
}

TEST_F(StampBadInput, SealOffThePageIsStampedWithAWarning)
{
    StampRequest request;
    request.input = text;
    request.output = out();
    StampMark seal = roundSeal();
    seal.placement.from = PageAnchor::TopLeft;
    // The seal is placed 5 mm from the left edge and is 40 mm wide, so it overlaps the edge. It is
    // stamped on pages 1 and 2, and the test expects one warning that lists both pages as "1, 2".
    seal.placement.atMm = QPointF(5, 100); // half of a 40 mm seal hangs over the left edge
    seal.placement.pages = *PageSelection::parse(QStringLiteral("1-2"));
    request.marks.push_back(seal);
    StampMark far = roundSeal();
    far.name = QStringLiteral("far");
    // A mark 500 mm to the left of the anchor lies wholly off the page. Its warning is expected
    // second, after the first mark's warning, following the order of the marks.
    far.placement.atMm = QPointF(-500, 50);
    far.placement.pages = *PageSelection::parse(QStringLiteral("3"));
    request.marks.push_back(far);
    const StampOutcome outcome = stampPdf(request);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.warnings.size(), 2) << outcome.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(outcome.warnings[0].contains(QStringLiteral("за край"))) << outcome.warnings[0].toStdString();
    EXPECT_TRUE(outcome.warnings[0].contains(QStringLiteral("1, 2")));
    EXPECT_TRUE(outcome.warnings[1].contains(QStringLiteral("вне страницы"))) << outcome.warnings[1].toStdString();
}

TEST_F(StampBadInput, InputIsNotOverwrittenUnlessAsked)
{
    const QByteArray before = fileBytes(text);
    StampRequest request;
    request.input = text;
    request.output = text;
    request.marks.push_back(roundSeal());
    StampOutcome outcome = stampPdf(request);
    EXPECT_EQ(outcome.problem, StampProblem::SameFile);
    // The file is compared byte for byte, so any change, even one that keeps the same size, would
    // fail the test.
    EXPECT_EQ(fileBytes(text), before);

    request.replaceInput = true;
    outcome = stampPdf(request);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    // With replaceInput set, the stamped result replaces the input in place. The file is expected
    // to grow, because the seal's data is added to it.
    EXPECT_GT(fileBytes(text).size(), before.size());
}

TEST_F(StampBadInput, StopAskedThroughProgressLeavesNothingAndComesOutUnchanged)
{
    // The callback throws a local type that no library code knows about. EXPECT_THROW checks that
    // it leaves stampPdf as the same exception and is not turned into a StampOutcome.
    struct StopNow {};
    // Stopped while the pages are stamped, while the file is written, while pages are flattened.
    for (const char *stage : {"Печать", "Запись", "Вплавление"}) {
        StampRequest request;
        request.input = text;
        request.output = out();
        request.marks.push_back(roundSeal());
        // Setting a dpi makes the run include the flattening stage, so all three stage prefixes
        // can be reached.
        request.flatten.dpi = 50;
        QStringList stages;
        // The callback records every stage name it receives and throws at the first one that
        // starts with the current prefix.
        request.progress = [&](const QString &name, int) {
            stages << name;
            if (name.startsWith(QString::fromUtf8(stage)))
                throw StopNow{};
        };
        EXPECT_THROW(stampPdf(request), StopNow) << stage;
        // The last recorded name must be the stage that threw. This proves the stop came at that
        // stage and not at some earlier one.
        EXPECT_TRUE(stages.last().startsWith(QString::fromUtf8(stage))) << stage;
        EXPECT_FALSE(written()) << stage;
    }
}

TEST(StampExceptionText, QpdfErrorsAreToldInRussianWithoutTheLibrarysPrefix)
{
    // The exception carries a file path, an object, an offset and a message. The text built from
    // it must keep the message but drop the path.
    const QString text = exceptionText(
        std::make_exception_ptr(QPDFExc(qpdf_e_damaged_pdf, "/tmp/in.pdf", "object 3 0", 1234, "unexpected token")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("ошибка в файле PDF: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("unexpected token")));
    EXPECT_FALSE(text.contains(QStringLiteral("/tmp/in.pdf")));
}
