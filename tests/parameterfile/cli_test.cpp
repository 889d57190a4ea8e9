// The command-line tool, run as a separate process.
#include "clirun.h"
#include "document/parameterfile.h"
#include "filebytes.h"
#include "fixtures.h"
#include "output/outputsize.h"
#include "render/preview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace velunor;
using namespace velunor::test;

// The "new" command given only -o must write the same bytes that writeParameters gives for a
// default-constructed SealDocument, so any change to SealDocument's default values also changes
// what this test expects.
TEST(Cli, NewWritesTheStartUpDesign)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.v80"));
    // runCli runs the tool as its own process and returns the exit code, stderr as text (err) and
    // stdout as raw bytes (out).
    const CliRun r = runCli({QStringLiteral("new"), QStringLiteral("-o"), path});
    // ASSERT ends the test here and prints the tool's stderr, so a failed run reports its own
    // reason and not a later file mismatch.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(test::fileBytes(path), writeParameters(SealDocument()));
}

// The input file is written by writeParameters itself, so reading it and writing it back must
// reproduce it byte for byte; a field that copy drops or reorders shows up as a byte difference.
TEST(Cli, CopyOfAFileWrittenByVelunorGivesTheSameBytes)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.v80"));
    const QString out = dir.filePath(QStringLiteral("out.v80"));
    const QByteArray bytes = writeParameters(distinctiveDocument());
    ASSERT_TRUE(writeBytes(in, bytes));
    const CliRun r = runCli({QStringLiteral("copy"), in, QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(test::fileBytes(out), bytes);
}

// The expected numbers are the values the distinctiveDocument fixture stores, read back through
// the dump's JSON keys.
TEST(Cli, DumpPrintsTheStoredFieldsAsJson)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.v80"));
    ASSERT_TRUE(writeBytes(in, writeParameters(distinctiveDocument())));
    const CliRun r = runCli({QStringLiteral("dump"), in});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The parse error is checked first because object() of unparsable output is an empty object,
    // and every field check below would then fail with no hint of the real cause.
    QJsonParseError parseError;
    const QJsonObject json = QJsonDocument::fromJson(r.out, &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
    EXPECT_EQ(json[QStringLiteral("sealSizeMm")].toInt(), 45);
    EXPECT_EQ(json[QStringLiteral("outlineNodes")].toArray().size(), 8);
    EXPECT_EQ(json[QStringLiteral("ringLines")].toArray().size(), 50);
    EXPECT_EQ(json[QStringLiteral("ringLines")].toArray()[4].toObject()[QStringLiteral("charWidthPercent")].toInt(),
              95);
    // Each picture bitmap is dumped as one string of three numbers joined by " × ", not as a JSON
    // object.
    EXPECT_EQ(json[QStringLiteral("pictureBitmaps")].toArray()[1].toString(), QStringLiteral("31 × 17 × 24"));
    EXPECT_EQ(json[QStringLiteral("pictureBitmaps")].toArray()[2].toString(), QStringLiteral("13 × 7 × 16"));
    EXPECT_EQ(json[QStringLiteral("pictureBitmaps")].toArray()[3].toString(), QStringLiteral("37 × 11 × 1"));
    // The bottom text is compared with the fixture's own plainText(), so the dump must emit the
    // document's text unchanged.
    EXPECT_EQ(json[QStringLiteral("bottomText")].toObject()[QStringLiteral("text")].toString(),
              distinctiveDocument().bottomText.plainText());
    // Each formatted run carries its font, charset, size, boldness and colour, plus its place as a
    // line number, a start and a length within that line.
    const QJsonArray runs = json[QStringLiteral("topText")].toObject()[QStringLiteral("runs")].toArray();
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0].toObject()[QStringLiteral("fontName")].toString(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(runs[0].toObject()[QStringLiteral("charset")].toInt(), 204);
    EXPECT_EQ(runs[0].toObject()[QStringLiteral("pointSize")].toDouble(), 16.5);
    EXPECT_TRUE(runs[0].toObject()[QStringLiteral("bold")].toBool());
    EXPECT_EQ(runs[2].toObject()[QStringLiteral("line")].toInt(), 2);
    EXPECT_EQ(runs[2].toObject()[QStringLiteral("start")].toInt(), 17);
    EXPECT_EQ(runs[2].toObject()[QStringLiteral("length")].toInt(), 9);
    // Colours are dumped as "0x" followed by eight hex digits.
    EXPECT_EQ(runs[2].toObject()[QStringLiteral("color")].toString(), QStringLiteral("0x000000ff"));
    EXPECT_EQ(runs[3].toObject()[QStringLiteral("charset")].toInt(), 2);
    // The key is flattened with a dot, and its Cyrillic value must come through the JSON output
    // intact as UTF-8.
    EXPECT_EQ(json[QStringLiteral("controls.comboBox1")].toString(), QStringLiteral("Посередине"));
    // upDown is stored from UpDown2 on, UpDown9 twice: the dump lists it once.
    const QJsonArray upDown = json[QStringLiteral("controls.upDown")].toArray();
    // Index 9 - 2 = 7 is UpDown9's slot, since the list starts at UpDown2; a size of 40 together
    // with -9 in that slot shows that the duplicate was folded into one entry without shifting the
    // entries after it.
    ASSERT_EQ(upDown.size(), 40);
    EXPECT_EQ(upDown[9 - 2].toInt(), -9);
    EXPECT_EQ(json[QStringLiteral("inkColor")].toString(), QStringLiteral("0x00ff0080"));
}

TEST(Cli, BadInputsExitWithAMessage)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.v80"));
    // The damaged file is the first 1000 bytes of a valid default design, which relies on such a
    // design being longer than 1000 bytes.
    ASSERT_TRUE(writeBytes(bad, writeParameters(SealDocument()).left(1000)));
    const QString out = dir.filePath(QStringLiteral("out.v80"));

    struct Case {
        QStringList args;
        int exitCode;
        const char *messagePart;
    };
    // Exit code 1 means a file could not be read or written, and 2 means the command line itself
    // was wrong. Messages quote only the file's name in «», not its full path.
    const Case cases[] = {
        {{QStringLiteral("dump"), bad}, 1, "Файл «bad.v80» повреждён"},
        {{QStringLiteral("dump"), dir.filePath(QStringLiteral("missing.v80"))}, 1, "«missing.v80»"},
        {{QStringLiteral("copy"), bad, QStringLiteral("-o"), out}, 1, "повреждён"},
        {{QStringLiteral("copy"), bad}, 2, "-o"},
        {{QStringLiteral("new")}, 2, "-o"},
        {{QStringLiteral("dump")}, 2, "Использование"},
        {{QStringLiteral("frobnicate")}, 2, "неизвестная команда «frobnicate»"},
        {{}, 2, "Использование"},
    };
    // SCOPED_TRACE labels every failure inside the loop with the arguments of the case that
    // produced it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.messagePart))) << r.err.toStdString();
    }
    // The copy from the damaged file failed, so it must not have created the output file, not even
    // an empty one.
    EXPECT_FALSE(QFile::exists(out));
}

// Each subcommand's --help exits 0 and prints a Russian usage line to stdout that names the
// program and that subcommand.
TEST(Cli, HelpAndVersion)
{
    for (const char *cmd : {"new", "dump", "copy"}) {
        const CliRun r = runCli({QString::fromUtf8(cmd), QStringLiteral("--help")});
        EXPECT_EQ(r.exitCode, 0) << cmd;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Использование: velunor-cli %1").arg(QLatin1String(cmd)).toUtf8()))
            << r.out.constData();
    }
    const CliRun help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("dump"));
    const CliRun version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // value(0) yields an empty array when there is no output, so the comparison fails instead of
    // indexing out of range.
    const QList<QByteArray> lines = version.out.split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("velunor-cli ").append(ProgramVersion));
    // The libraries with the versions really loaded, not invented ones.
    EXPECT_TRUE(version.out.contains(QByteArray("Qt ").append(qVersion()))) << version.out.constData();
    // Only a major-version prefix is checked for each library, so a minor upgrade keeps the test
    // passing while a new major version fails it.
    for (const char *library : {"libzip 1.", "libjpeg-turbo 2.", "OpenCV 4.", "qpdf 11."})
        EXPECT_TRUE(version.out.contains(library)) << library;
}

// A design with coloured text is saved, then rendered by the tool at 400 pixels and compared with
// an in-process preview of the same file.
TEST(Cli, RenderOfASavedDesignMatchesTheFinalRender)
{
    QTemporaryDir dir;
    SealDocument doc;
    doc.topText.setPlainText(QStringLiteral("ОБЩЕСТВО * РОМАШКА"));
    doc.centreText.setPlainText(QStringLiteral("ДЛЯ\nДОКУМЕНТОВ"));
    doc.frameColor = 0x0000C0;
    const QString design = dir.filePath(QStringLiteral("seal.v80"));
    const QString picture = dir.filePath(QStringLiteral("seal.png"));
    QString error;
    ASSERT_TRUE(saveParameterFile(doc, design, &error)) << error.toStdString();

    const CliRun r = runCli({QStringLiteral("render"), design, QStringLiteral("-o"), picture, QStringLiteral("--size"),
                             QStringLiteral("400")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    SealDocument loaded;
    // The expected picture comes from the reloaded document, not from doc, so both sides draw
    // exactly what the file holds.
    ASSERT_TRUE(loadParameterFile(design, loaded, &error));
    QImage expected(400, 400, QImage::Format_RGB32);
    preview(loaded, expected, true);
    // Both images are compared as RGB32, because QImage equality also compares formats and the PNG
    // may load in a different one.
    EXPECT_EQ(QImage(picture).convertToFormat(QImage::Format_RGB32), expected);
}

// Wrong usage (a non-numeric, zero or too-large size, an unsupported extension) must exit 2.
// Inputs or outputs that cannot be used (a missing folder or design, an endless device, a
// directory, an oversized RTF) must exit 1.
TEST(Cli, RenderRefusesBadArguments)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.png"));
    // A text file just over what a design file may hold for one text (sparse, so it is cheap).
    const QString huge = dir.filePath(QStringLiteral("huge.rtf"));
    {
        QFile f(huge);
        // The 7-byte header is written first, and resize then pads the file with zeros to one byte
        // over MaxParameterBlobBytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("{\\rtf1 ") == 7 && f.resize(MaxParameterBlobBytes + 1));
    }
    struct Case {
        QStringList args;
        int exitCode;
    };
    const Case cases[] = {
        {{QStringLiteral("render"), QStringLiteral("-o"), out, QStringLiteral("--size"), QStringLiteral("abc")}, 2},
        {{QStringLiteral("render"), QStringLiteral("-o"), out, QStringLiteral("--size"), QStringLiteral("0")}, 2},
        {{QStringLiteral("render"), QStringLiteral("-o"), dir.filePath(QStringLiteral("x.gif"))}, 2},
        {{QStringLiteral("render"), QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/dir/x.png"))}, 1},
        {{QStringLiteral("render"), dir.filePath(QStringLiteral("missing.v80")), QStringLiteral("-o"), out}, 1},
        {{QStringLiteral("render"), QStringLiteral("-o"), out, QStringLiteral("--size"),
          QString::number(MaxOutputSide + 1)},
         2},
        {{QStringLiteral("render"), QStringLiteral("-o"), out, QStringLiteral("--rtf-top"),
          QStringLiteral("/dev/zero")},
         1},
        {{QStringLiteral("render"), QStringLiteral("-o"), out, QStringLiteral("--rtf-centre"), dir.path()}, 1},
        {{QStringLiteral("render"), QStringLiteral("-o"), out, QStringLiteral("--rtf-bottom"), huge}, 1},
    };
    for (const Case &c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString();
        // Every refusal, whatever its exit code, must also explain itself on stderr.
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST(Cli, RenderWritesOnlyOverRegularFiles)
{
    QTemporaryDir dir;
    // A named pipe stands for any special file (a device node): it is refused and stays.
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // A writer that opened a FIFO with no reader would block, so the tool must check the file type
    // without opening the path for writing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    CliRun r =
        runCli({QStringLiteral("render"), QStringLiteral("-o"), pipe, QStringLiteral("--size"), QStringLiteral("64")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("не обычный файл"))) << r.err.toStdString();
    struct stat st {};
    // stat after the run shows that the pipe was neither written into nor replaced by a regular
    // file.
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A link to a regular file is followed: the file is replaced, the link stays a link.
    const QString target = dir.filePath(QStringLiteral("target.bmp"));
    const QString link = dir.filePath(QStringLiteral("link.bmp"));
    // "old" cannot start with "BM", so a BMP signature at the target afterwards proves that the
    // new picture reached it through the link.
    ASSERT_TRUE(writeBytes(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    r = runCli({QStringLiteral("render"), QStringLiteral("-o"), link, QStringLiteral("--size"), QStringLiteral("64")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The link is still a link, so the tool wrote through it and did not rename a new file over
    // the link's own path.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(test::fileBytes(target).startsWith("BM"));
}

TEST(Cli, BatchWritesVectorFilesAtTrueSize)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("design.v80"));
    const QString table = dir.filePath(QStringLiteral("table.csv"));
    ASSERT_TRUE(writeBytes(design, writeParameters(SealDocument())));
    // The "file" column names each output file and ring1.top gives that row's text; the Cyrillic
    // names check that output names keep Unicode.
    ASSERT_TRUE(writeBytes(table, "file,ring1.top\nзаря,ЗАРЯ\nсевер,СЕВЕР\n"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // Both formats write into the same folder, and their different extensions keep the files from
    // colliding.
    for (const char *format : {"pdf", "svg"}) {
        SCOPED_TRACE(format);
        const CliRun r = runCli({QStringLiteral("batch"), design, table, QStringLiteral("-o"), out,
                                 QStringLiteral("--format"), QLatin1String(format)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("2 pictures")) << r.out.toStdString();
        const QByteArray first = test::fileBytes(out + QStringLiteral("/заря.") + QLatin1String(format));
        EXPECT_FALSE(first.isEmpty());
        // The two rows differ only in their top text, so identical files would mean the row's
        // value was not applied.
        EXPECT_NE(first, test::fileBytes(out + QStringLiteral("/север.") + QLatin1String(format)));
        if (QByteArray(format) == "pdf")
            EXPECT_TRUE(first.startsWith("%PDF-"));
        else
            EXPECT_TRUE(first.contains("width=\"40mm\""));
    }
    const CliRun bad = runCli({QStringLiteral("batch"), design, table, QStringLiteral("-o"), out,
                               QStringLiteral("--format"), QStringLiteral("gif")});
    EXPECT_EQ(bad.exitCode, 2);
    // The refusal lists every accepted format, so the user sees the choices.
    EXPECT_TRUE(bad.err.contains(QStringLiteral("png, bmp, jpg, pdf, svg"))) << bad.err.toStdString();
}

// The default design under the rubber rules yields exactly one finding, and the exit code 1
// reports that the design has findings.
TEST(Cli, CheckJsonTellsEachFindingByItsPlace)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("design.v80"));
    ASSERT_TRUE(writeBytes(design, writeParameters(SealDocument())));
    const CliRun r = runCli({QStringLiteral("check"), design, QStringLiteral("--rules"), QStringLiteral("rubber"),
                             QStringLiteral("--json")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // Output that is not JSON gives an empty array here, so the size assertion fails and prints
    // the raw output.
    const QJsonArray findings = QJsonDocument::fromJson(r.out).object().value(QStringLiteral("findings")).toArray();
    ASSERT_EQ(findings.size(), 1) << r.out.toStdString();
    // The narrow gap of the empty ring runs all round; it is told by a point in it at the top,
    // not by its box's centre (the seal's).
    const QJsonObject gap = findings.first().toObject();
    EXPECT_EQ(gap.value(QStringLiteral("kind")).toString(), QStringLiteral("narrow-gap"));
    // A negative y marks the top here, as the existing comment says, so y points down from the
    // seal's centre; x near 0 puts the point on the vertical centre line.
    EXPECT_NEAR(gap.value(QStringLiteral("y")).toDouble(), -17.85, 0.15);
    EXPECT_NEAR(gap.value(QStringLiteral("x")).toDouble(), 0, 1);
    // Between the frame's second line and the line round the centre, all the way round.
    EXPECT_EQ(gap.value(QStringLiteral("where")).toString(), QStringLiteral("Рамка, линия 2 и Линия обвода центра"));
    // A span from 0 to 360 degrees covers the whole circle, matching a gap that runs all the way
    // round.
    EXPECT_EQ(gap.value(QStringLiteral("fromDegrees")).toDouble(), 0);
    EXPECT_EQ(gap.value(QStringLiteral("toDegrees")).toDouble(), 360);
}

// Every command that writes a file runs under a 100-byte file-size cap. Each one must fail with a
// message, leave the earlier file as it was, and leave no extra file in the folder.
TEST(Cli, EveryWriteOntoAFullDiskFailsWithAMessageAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("design.v80"));
    ASSERT_TRUE(writeBytes(design, writeParameters(SealDocument())));
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(writeBytes(csv, "file,centre\nold,X\n"));
    const QString rows = dir.filePath(QStringLiteral("rows"));
    // The rows folder already exists, so batch fails on the write itself and not on creating the
    // folder.
    ASSERT_TRUE(QDir().mkdir(rows));

    struct Case {
        const char *what;
        QStringList args;
        QString target;
        int exitCode;
    };
    const QString out = dir.filePath(QStringLiteral("out"));
    const Case cases[] = {
        {"new",
         {QStringLiteral("new"), QStringLiteral("-o"), out + QStringLiteral(".v80")},
         out + QStringLiteral(".v80"),
         1},
        {"copy",
         {QStringLiteral("copy"), design, QStringLiteral("-o"), out + QStringLiteral("2.v80")},
         out + QStringLiteral("2.v80"),
         1},
        {"render",
         {QStringLiteral("render"), design, QStringLiteral("-o"), out + QStringLiteral(".png")},
         out + QStringLiteral(".png"),
         1},
        {"render PDF",
         {QStringLiteral("render"), design, QStringLiteral("-o"), out + QStringLiteral(".pdf")},
         out + QStringLiteral(".pdf"),
         1},
        {"check --marked",
         {QStringLiteral("check"), design, QStringLiteral("--marked"), out + QStringLiteral("-marked.png")},
         out + QStringLiteral("-marked.png"),
         2},
        {"batch",
         {QStringLiteral("batch"), design, csv, QStringLiteral("-o"), rows},
         QDir(rows).filePath(QStringLiteral("old.png")),
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The test process has no cap, and the three bytes would fit under it anyway.
        ASSERT_TRUE(writeBytes(c.target, "old"));
        const QDir folder = QFileInfo(c.target).dir();
        // The folder's listing is taken before the run, hidden files included, so a leftover
        // temporary file with a dot-name would also be caught.
        const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
        QProcess p;
        // A file-size cap makes every write past 100 bytes fail the way a full disk does.
        p.setChildProcessModifier([] {
            const rlimit cap{100, 100};
            setrlimit(RLIMIT_FSIZE, &cap);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        // QProcess is used directly instead of runCli because the child needs the modifier above.
        p.start(QStringLiteral(VELUNOR_CLI_PATH), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();
        // All cases must report the same Russian text for the over-size write, whichever command
        // made it.
        EXPECT_TRUE(err.contains(QStringLiteral("файл слишком велик"))) << err.toStdString();
        EXPECT_EQ(test::fileBytes(c.target), QByteArray("old"));
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), files) << "no unfinished file is left";
    }
}
