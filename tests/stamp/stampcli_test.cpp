// velunor-cli stamp as a user runs it: exit codes, messages, folders, further pictures.
#include "clirun.h"
#include "stampfixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

using namespace velunor;
using namespace velunor::test;

namespace {

// Each test gets its own temporary folder holding a round design made by the CLI's new command and
// a two-page text PDF; SetUp fails the test if either step fails.
class StampCli : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        design = path("seal.v80");
        ASSERT_EQ(runCli({QStringLiteral("new"), QStringLiteral("--template"), QStringLiteral("round"),
                          QStringLiteral("-o"), design})
                      .exitCode,
                  0);
        text = path("contract.pdf");
        writeTextPdf(text, 2);
    }

    // Runs the command line as stamp, the fixture's design, then extra, so every call stamps with
    // that design.
    CliRun stamp(QStringList extra)
    {
        QStringList args{QStringLiteral("stamp"), design};
        args << extra;
        return runCli(args);
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Lets tests pass plain literals; both overloads resolve inside the fixture's temporary
    // folder.
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QString design;
    QString text;
};

// Counts the names in page 1's /Resources /XObject dictionary, one per mark or picture placed in
// the tests below; no such dictionary gives 0.
int xobjectsOnFirstPage(const QString &file)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(file).constData());
    QPDFObjectHandle xobjects =
        QPDFPageObjectHelper(pdf.getAllPages().at(0)).getAttribute("/Resources", false).getKey("/XObject");
    return xobjects.isDictionary() ? int(xobjects.getKeys().size()) : 0;
}

} // namespace

TEST_F(StampCli, StampsAFile)
{
    const CliRun r =
        stamp({text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--pages"), QStringLiteral("last"),
               QStringLiteral("--at"), QStringLiteral("40,30"), QStringLiteral("--from"), QStringLiteral("top-right"),
               QStringLiteral("--multiply"), QStringLiteral("--opacity"), QStringLiteral("0.8")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With --pages last on the two-page contract, the summary reports one page out of two.
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("1 стр. из 2"))) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(path("out.pdf")));
}

TEST_F(StampCli, UsageErrorsExitWithTwoAndWriteNothing)
{
    // Each entry is one wrong command line, all naming the same output file.
    const QStringList bad[] = {
        {text},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--pages"), QStringLiteral("1-x")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--from"), QStringLiteral("middle")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--at"), QStringLiteral("40")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--opacity"), QStringLiteral("0.01")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--tilt"), QStringLiteral("many")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--seed"), QStringLiteral("-3")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--picture")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--flatten"), QStringLiteral("10")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--scanned")},
        {text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--picture"), path("sig.png"),
         QStringLiteral("--password"), QStringLiteral("x")},
    };
    for (const QStringList &args : bad) {
        const CliRun r = stamp(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
        // The command's own Russian line (the missing -o included), not a library's English.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("stamp: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QRegularExpression(QStringLiteral("[А-яЁё]")))) << r.err.toStdString();
    }
    // Since every entry names out.pdf, one check after the loop shows none of them wrote it.
    EXPECT_FALSE(QFile::exists(path("out.pdf")));
}

TEST_F(StampCli, RefusalsNameTheOptionThatOvercomesThem)
{
    // The locked copy opens only with pw, the signed copy carries a filled signature field, and
    // the third case writes over its own input.
    encryptPdf(text, path("locked.pdf"), "pw");
    addSignatureField(text, path("signed.pdf"));
    const struct {
        const char *file;
        const char *hint;
        QStringList fix;
    } cases[] = {
        {"locked.pdf", "--password", {QStringLiteral("--password"), QStringLiteral("pw")}},
        {"signed.pdf", "--force", {QStringLiteral("--force")}},
        {"contract.pdf", "--overwrite", {QStringLiteral("--overwrite")}},
    };
    for (const auto &c : cases) {
        const QString in = path(c.file);
        // Only the contract case writes onto its input, which is what --overwrite overcomes; the
        // others write to out.pdf.
        const QString out = QString::fromUtf8(c.file) == QLatin1String("contract.pdf") ? in : path("out.pdf");
        // Removing out.pdf first keeps a success in the previous round from leaving a file the
        // refusal check below would count against this one.
        QFile::remove(path("out.pdf"));
        CliRun r = stamp({in, QStringLiteral("-o"), out});
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.hint))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.pdf"))) << c.file;
        // The same call plus the option the message named must now succeed.
        r = stamp(QStringList{in, QStringLiteral("-o"), out} + c.fix);
        EXPECT_EQ(r.exitCode, 0) << c.file << r.err.toStdString();
    }
}

TEST_F(StampCli, FolderStampsEveryPdfAndListsFailures)
{
    const QString in = path("in");
    ASSERT_TRUE(QDir().mkpath(in));
    writeTextPdf(in + QStringLiteral("/a.pdf"), 1);
    writeTextPdf(in + QStringLiteral("/B.PDF"), 2);
    encryptPdf(text, in + QStringLiteral("/locked.pdf"), "pw");
    writeBytes(in + QStringLiteral("/notes.pdf"), "just some notes");
    writeBytes(in + QStringLiteral("/readme.txt"), "not a pdf and not named one");
    // Four files are named .pdf, whatever the case of the extension: a.pdf and B.PDF are stamped,
    // locked.pdf and the non-PDF notes.pdf fail. So the exit code is 1 although two outputs exist,
    // the summary reads 2 of 4, and readme.txt is neither counted nor copied.
    const CliRun r = stamp({in, QStringLiteral("-o"), path("out"), QStringLiteral("--jobs"), QStringLiteral("2")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QFile::exists(path("out/a.pdf")));
    EXPECT_TRUE(QFile::exists(path("out/B.PDF")));
    EXPECT_FALSE(QFile::exists(path("out/locked.pdf")));
    EXPECT_FALSE(QFile::exists(path("out/notes.pdf")));
    EXPECT_FALSE(QFile::exists(path("out/readme.txt")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("locked.pdf"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("notes.pdf"))) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("2 из 4"))) << r.out.toStdString();

    // Into the folder it reads from, or from a folder without PDF files: refused before anything
    // is touched.
    const CliRun same = stamp({in, QStringLiteral("-o"), in});
    EXPECT_EQ(same.exitCode, 1);
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    const CliRun empty = stamp({path("empty"), QStringLiteral("-o"), path("out-empty")});
    EXPECT_EQ(empty.exitCode, 1);
    // The empty folder's refusal names the lack of PDF files, and its output folder is never
    // created.
    EXPECT_TRUE(empty.err.contains(QStringLiteral("нет файлов PDF"))) << empty.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out-empty")));
}

TEST_F(StampCli, FurtherPicturesHaveTheirOwnPlaceAndPages)
{
    QImage signature(300, 120, QImage::Format_ARGB32);
    signature.fill(Qt::transparent);
    QPainter painter(&signature);
    painter.setPen(QPen(Qt::darkBlue, 6));
    painter.drawLine(10, 100, 290, 20);
    painter.end();
    // 300 dpi is 300 / 0.0254 ≈ 11811 dots per metre, the unit QImage stores.
    signature.setDotsPerMeterX(11811); // 300 dpi
    signature.setDotsPerMeterY(11811);
    ASSERT_TRUE(signature.save(path("sig.png")));
    // Options after --picture belong to the picture: the design's mark goes on page 1 only and the
    // picture at 120,50 on all pages, so page 1 holds two XObjects.
    const CliRun r = stamp({text, QStringLiteral("-o"), path("out.pdf"), QStringLiteral("--pages"), QStringLiteral("1"),
                            QStringLiteral("--picture"), path("sig.png"), QStringLiteral("--at"),
                            QStringLiteral("120,50"), QStringLiteral("--pages"), QStringLiteral("all")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(xobjectsOnFirstPage(path("out.pdf")), 2);

    // Another design as a further mark, beside the picture.
    ASSERT_EQ(runCli({QStringLiteral("new"), QStringLiteral("--template"), QStringLiteral("triangle"),
                      QStringLiteral("-o"), path("second.v80")})
                  .exitCode,
              0);
    // The design, the PNG and the second design each add one XObject to page 1, giving 3.
    const CliRun two =
        stamp({text, QStringLiteral("-o"), path("out3.pdf"), QStringLiteral("--picture"), path("sig.png"),
               QStringLiteral("--picture"), path("second.v80"), QStringLiteral("--at"), QStringLiteral("150,60")});
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    EXPECT_EQ(xobjectsOnFirstPage(path("out3.pdf")), 3);

    const CliRun missing =
        stamp({text, QStringLiteral("-o"), path("out2.pdf"), QStringLiteral("--picture"), path("nothing.png")});
    // A missing picture file fails the run with 1, not the usage code 2, and leaves no output.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("out2.pdf")));
}

TEST_F(StampCli, VariationWithoutASeedReportsTheOneItUsed)
{
    // --tilt 8 asks for variation with no seed, so the output must name the seed it picked.
    const CliRun r = stamp({text, QStringLiteral("-o"), path("a.pdf"), QStringLiteral("--tilt"), QStringLiteral("8")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    const qsizetype at = out.indexOf(QStringLiteral("--seed "));
    ASSERT_GE(at, 0) << out.toStdString();
    // "--seed " is 7 characters, so mid skips it and section keeps the text up to the next space.
    const QString seed = out.mid(at + 7).section(QLatin1Char(' '), 0, 0);
    const CliRun again = stamp({text, QStringLiteral("-o"), path("b.pdf"), QStringLiteral("--tilt"),
                                QStringLiteral("8"), QStringLiteral("--seed"), seed});
    ASSERT_EQ(again.exitCode, 0);
    // Given a seed, the run has none to report.
    EXPECT_FALSE(QString::fromUtf8(again.out).contains(QStringLiteral("--seed")));
}
