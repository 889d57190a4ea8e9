// The command-line tool on input it cannot use: absurd seal sizes, special files in place of
// files, and work that fails inside a library. Each is refused or reported in Russian with a
// failing exit code; nothing aborts, hangs or writes an output file.
#include "clirun.h"
#include "document/parameterfile.h"
#include "document/sealsize.h"
#include "limitedchild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// Writes a default document with only the seal size changed and returns its path, named after the
// size (size1000000000.v80 for 1000000000, the name the dump test expects). It returns an empty
// string if the write failed, and every caller asserts against that.
QString designOfSize(const QTemporaryDir &dir, int32_t sizeMm)
{
    SealDocument doc;
    doc.sealSizeMm = sizeMm;
    const QString path = dir.filePath(QStringLiteral("size%1.v80").arg(sizeMm));
    return writeBytes(path, writeParameters(doc)) ? path : QString();
}

// Everything in the folder, so a test sees a file left behind by a refused command.
QStringList folderContents(const QTemporaryDir &dir)
{
    // Hidden entries are included and the list is sorted by name, so two listings are equal only
    // when the same names are present; file contents are not compared.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each drawing command must refuse every out-of-range size with the command-prefixed range message
// and its own failing code, and leave the folder exactly as it was.
TEST(CliRobust, AbsurdSealSizesAreRefusedByEveryCommandThatDraws)
{
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("rows.csv"));
    // The table supplies batch with its second argument; a single row is enough.
    ASSERT_TRUE(writeBytes(table, "file,centre\nrow,X\n"));
    // out has no extension: each render or check case appends the one that picks the output
    // format, while batch takes out itself as its output folder.
    const QString out = dir.filePath(QStringLiteral("out"));

    // Render and batch refuse with 1 and check with 2, because check keeps 0 and 1 for a check
    // that actually ran, as the next test shows.
    struct Case {
        const char *what;
        QStringList args; // the design is put first
        int exitCode;
    };
    const Case cases[] = {
        {"render png", {QStringLiteral("-o"), out + QStringLiteral(".png")}, 1},
        {"render by resolution",
         {QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--dpi"), QStringLiteral("300")},
         1},
        {"render pdf", {QStringLiteral("-o"), out + QStringLiteral(".pdf")}, 1},
        {"render svg", {QStringLiteral("-o"), out + QStringLiteral(".svg")}, 1},
        {"render engraving", {QStringLiteral("-o"), out + QStringLiteral(".bmp"), QStringLiteral("--engrave")}, 1},
        {"render transparent",
         {QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--transparent")},
         1},
        {"check", {}, 2},
        {"check marked", {QStringLiteral("--marked"), out + QStringLiteral(".png")}, 2},
        {"batch png", {table, QStringLiteral("-o"), out}, 1},
        {"batch svg", {table, QStringLiteral("-o"), out, QStringLiteral("--format"), QStringLiteral("svg")}, 1},
    };
    // MaxSealSizeMm + 1 is the first value past the top bound. The expected message spells out the
    // range as fixed text, so it is the same for every size tried here.
    for (const int32_t size : {1'000'000'000, INT_MAX, MaxSealSizeMm + 1, 0, -40}) {
        const QString design = designOfSize(dir, size);
        ASSERT_FALSE(design.isEmpty());
        // Taken after the design is written, so the new design file is already in the baseline and
        // only files that the commands create show up as a difference.
        const QStringList before = folderContents(dir);
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 mm").arg(QLatin1String(c.what)).arg(size).toStdString());
            // The first word of the case label is the command that runs: "check marked" runs check
            // and "batch svg" runs batch, so every label must start with a real command name.
            const QString command = QString::fromLatin1(c.what).section(QLatin1Char(' '), 0, 0);
            // The design always follows the command. For batch, the table then comes first in
            // c.args, giving batch design table -o out.
            const CliRun r = runCli(QStringList{command, design} + c.args);
            EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
            // Every message begins with the command name, a colon and a space, for example
            // "render: ".
            EXPECT_TRUE(r.err.startsWith(command + QStringLiteral(": "))) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(
                QStringLiteral("размер печати: %1 мм вне допустимых пределов: от 1 до 1000 мм").arg(size)))
                << r.err.toStdString();
            // Compared after every single case, so a file written by any one command is caught at
            // that case and not hidden behind a later one.
            EXPECT_EQ(folderContents(dir), before) << "no output is written";
        }
    }
}

TEST(CliRobust, TheLargestSealSizeIsStillDrawnAndChecked)
{
    QTemporaryDir dir;
    // The top bound itself must not be refused: render writes a non-empty picture and check runs
    // through to its findings.
    const QString design = designOfSize(dir, MaxSealSizeMm);
    ASSERT_FALSE(design.isEmpty());
    const QString picture = dir.filePath(QStringLiteral("seal.png"));
    const CliRun render = runCli({QStringLiteral("render"), design, QStringLiteral("-o"), picture,
                                  QStringLiteral("--size"), QStringLiteral("64")});
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    EXPECT_TRUE(QFileInfo(picture).size() > 0);
    // 0 clean or 1 with findings: the check ran.
    const CliRun check = runCli({QStringLiteral("check"), design, QStringLiteral("--json")});
    EXPECT_TRUE(check.exitCode == 0 || check.exitCode == 1) << check.err.toStdString();
    // fromJson on output that is not JSON yields an empty object, so this also fails when --json
    // printed nothing usable.
    EXPECT_TRUE(QJsonDocument::fromJson(check.out).object().contains(QStringLiteral("findings")));
}

TEST(CliRobust, MemoryRunningOutInTheCheckIsReportedInsteadOfAborting)
{
    // When the address-space cap cannot be relied on, the test is skipped rather than failed,
    // since memory could not be made to run out.
    if (!addressSpaceCapWorks())
        GTEST_SKIP() << "the sanitizer reserves more address space than the cap";
    // The largest seal is checked on a 6000-pixel picture, well over the 500 MB the tool may
    // have here; starting it takes a fraction of that.
    QTemporaryDir dir;
    const QString design = designOfSize(dir, MaxSealSizeMm);
    const QString marked = dir.filePath(QStringLiteral("marked.png"));
    // The lambda is the child-process modifier. It runs in the child before the tool starts, so
    // the 500 MB soft and hard address-space caps bind only the tool and never this test process;
    // it captures nothing.
    const CliRun r = runCli({QStringLiteral("check"), design, QStringLiteral("--marked"), marked}, 60000, [] {
        const rlimit cap{500'000'000, 500'000'000};
        setrlimit(RLIMIT_AS, &cap);
    });
    // 2 is check's refusal code, the same one it gives for unusable input elsewhere in this file.
    EXPECT_EQ(r.exitCode, 2);
    // trimmed() drops the trailing newline, and equality rather than contains means nothing else
    // may appear on stderr.
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("check: не хватило памяти для этой операции")) << r.err.toStdString();
    // The marked picture must not exist at all, not even as a partly written file.
    EXPECT_FALSE(QFile::exists(marked));
}

TEST(CliRobust, DumpAndCopyPassAnAbsurdSizeThroughAsStored)
{
    // They draw nothing: the number is shown and copied, so a damaged file can be looked into.
    QTemporaryDir dir;
    // The same absurd size that the drawing commands refuse; here both commands must succeed with
    // exit code 0.
    const QString design = designOfSize(dir, 1'000'000'000);
    const CliRun dump = runCli({QStringLiteral("dump"), design});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(dump.out).object().value(QStringLiteral("sealSizeMm")).toInt(), 1'000'000'000);
    // The shared tail of both warnings, after the quoted file name: the range message, ending in a
    // full stop and a newline.
    const QString named = QStringLiteral(": размер печати: 1000000000 мм вне допустимых пределов: от 1 до 1000 мм.\n");
    // startsWith allows further lines after this first warning.
    EXPECT_TRUE(dump.err.startsWith(QStringLiteral("dump: Файл «size1000000000.v80»") + named))
        << dump.err.toStdString();
    const QString copy = dir.filePath(QStringLiteral("copy.v80"));
    const CliRun copied = runCli({QStringLiteral("copy"), design, QStringLiteral("-o"), copy});
    ASSERT_EQ(copied.exitCode, 0) << copied.err.toStdString();
    EXPECT_TRUE(copied.err.startsWith(QStringLiteral("copy: Файл «size1000000000.v80»") + named))
        << copied.err.toStdString();
    QFile a(design), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Byte-for-byte equality shows that the stored size, and every other byte, came through the
    // copy unchanged.
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(CliRobust, ANumberOutsideItsRangeIsNamedWithTheFileAndTheRange)
{
    QTemporaryDir dir;
    SealDocument doc;
    // 100000 % is far outside the 1 to 999 % range, so the value is refused, not corrected.
    doc.ringLine(3).charWidthPercent = 100000;
    const QString design = dir.filePath(QStringLiteral("wide.v80"));
    ASSERT_TRUE(writeBytes(design, writeParameters(doc)));
    // A refusal is worded differently from the correction further down: the file name sits inside
    // the opening phrase, and the sentence ends with a full stop and a newline.
    const QString refusal =
        QStringLiteral("В файле «wide.v80» недопустимое число: ширина символов в строке 3: 100000 % "
                       "вне допустимых пределов: от 1 до 999 %.\n");
    const CliRun render =
        runCli({QStringLiteral("render"), design, QStringLiteral("-o"), dir.filePath(QStringLiteral("w.png"))});
    EXPECT_EQ(render.exitCode, 1);
    // Exact equality: the refusal after the prefix is the only thing on stderr.
    EXPECT_EQ(render.err, QStringLiteral("render: ") + refusal);
    const CliRun check = runCli({QStringLiteral("check"), design});
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_EQ(check.err, QStringLiteral("check: ") + refusal);
    // Checked once, after both runs; render was the only command given w.png.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("w.png"))));

    // A sheet narrower than printing takes is brought to 1 cm, and the command says so.
    doc = SealDocument();
    // Zero is out of range but corrected rather than refused, so the same command now succeeds and
    // warns with the value it took.
    doc.sheetWidthCm = 0;
    // The same path is overwritten, so the warning still names wide.v80.
    ASSERT_TRUE(writeBytes(design, writeParameters(doc)));
    const CliRun corrected =
        runCli({QStringLiteral("render"), design, QStringLiteral("-o"), dir.filePath(QStringLiteral("w.png"))});
    EXPECT_EQ(corrected.exitCode, 0);
    EXPECT_EQ(corrected.err, QStringLiteral("render: Файл «wide.v80»: ширина листа: 0 см вне допустимых пределов: от 1 "
                                            "до 1000 см, взято 1 см.\n"));
}

TEST(CliRobust, SpecialFilesAreRefusedAtOnceWhereverAFileIsNamed)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("design.v80"));
    ASSERT_TRUE(writeBytes(design, writeParameters(SealDocument())));
    const QString table = dir.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(writeBytes(table, "file,centre\nrow,X\n"));
    // rows names a batch output folder that is never created; if any batch run made it, the folder
    // comparison would fail.
    const QString rows = dir.filePath(QStringLiteral("rows"));

    struct Kind {
        const char *name;
        QString path; // ends in .png, so render takes it for a picture
        const char *message;
    };
    // The folder kind exists on every platform; the pipe and device kinds are added only on Unix.
    std::vector<Kind> kinds;
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkdir(folder));
    kinds.push_back({"folder", folder, "это папка"});
#ifdef Q_OS_UNIX
    // A named pipe held an open for reading until something wrote into it.
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    kinds.push_back({"named pipe", pipe, "это не обычный файл"});
    // A device under a picture's name.
    const QString device = dir.filePath(QStringLiteral("device.png"));
    // A symbolic link to /dev/null, so the tool has to look through the link to see that no
    // regular file lies behind it.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    kinds.push_back({"device", device, "это не обычный файл"});
#endif

    // Each slot is one argument position that takes a file name. args builds the whole command
    // with the special path in that position, and exitCode is that command's refusal code.
    struct Slot {
        const char *what;
        std::function<QStringList(const QString &special)> args;
        int exitCode;
        bool folderAllowed = false; // the slot takes a folder
    };
    // Render, dump, copy, new and batch refuse with 1 and check with 2, the same codes the size
    // test expects.
    const Slot places[] = {
        {"render design",
         [&](const QString &s) {
             return QStringList{QStringLiteral("render"), s, QStringLiteral("-o"),
                                dir.filePath(QStringLiteral("x.png"))};
         },
         1},
        {"render output",
         [&](const QString &s) {
             return QStringList{QStringLiteral("render"), design, QStringLiteral("-o"), s};
         },
         1},
        {"render rich text",
         [&](const QString &s) {
             return QStringList{QStringLiteral("render"), QStringLiteral("-o"), dir.filePath(QStringLiteral("x.png")),
                                QStringLiteral("--rtf-top"), s};
         },
         1},
        {"check design",
         [&](const QString &s) {
             return QStringList{QStringLiteral("check"), s};
         },
         2},
        {"check marked",
         [&](const QString &s) {
             return QStringList{QStringLiteral("check"), design, QStringLiteral("--marked"), s};
         },
         2},
        {"dump",
         [&](const QString &s) {
             return QStringList{QStringLiteral("dump"), s};
         },
         1},
        {"copy input",
         [&](const QString &s) {
             return QStringList{QStringLiteral("copy"), s, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.v80"))};
         },
         1},
        {"copy output",
         [&](const QString &s) {
             return QStringList{QStringLiteral("copy"), design, QStringLiteral("-o"), s};
         },
         1},
        {"new",
         [&](const QString &s) {
             return QStringList{QStringLiteral("new"), QStringLiteral("-o"), s};
         },
         1},
        {"batch design",
         [&](const QString &s) {
             return QStringList{QStringLiteral("batch"), s, table, QStringLiteral("-o"), rows};
         },
         1},
        {"batch table",
         [&](const QString &s) {
             return QStringList{QStringLiteral("batch"), design, s, QStringLiteral("-o"), rows};
         },
         1},
        {"batch folder",
         [&](const QString &s) {
             return QStringList{QStringLiteral("batch"), design, table, QStringLiteral("-o"), s};
         },
         1, true},
    };
    for (const Kind &k : kinds) {
        for (const Slot &slot : places) {
            // A folder is a valid batch output, so that pairing is not a refusal and is skipped;
            // the pipe and the device must still be refused there as not being folders.
            if (slot.folderAllowed && QFileInfo(k.path).isDir())
                continue;
            SCOPED_TRACE(std::string(slot.what) + " given a " + k.name);
            const QStringList before = folderContents(dir);
            QElapsedTimer clock;
            clock.start();
            // With a 20 s timeout, runCli kills the tool and returns -1 if it has not finished,
            // which a blocked open on the pipe would produce.
            const CliRun r = runCli(slot.args(k.path), 20000);
            // ASSERT ends the test at the first timeout instead of running the remaining slots.
            ASSERT_NE(r.exitCode, -1) << "still waiting after 20 s";
            // The run must finish in under half the timeout, so a refusal has to come promptly,
            // not merely before the kill.
            EXPECT_LT(clock.elapsed(), 10000);
            EXPECT_EQ(r.exitCode, slot.exitCode) << r.err.toStdString();
            // For the folder-taking slot the message sought is the not-a-folder one; every other
            // slot expects the kind's own message.
            const QString expected = slot.folderAllowed ? QStringLiteral("это не папка") : QString::fromUtf8(k.message);
            EXPECT_TRUE(r.err.contains(expected)) << r.err.toStdString();
            EXPECT_EQ(folderContents(dir), before) << "nothing written, nothing replaced";
        }
    }
    // Names alone cannot reveal a special file replaced by a regular one of the same name, so
    // after all runs the folder and the pipe are checked by type.
    EXPECT_TRUE(QFileInfo(folder).isDir());
#ifdef Q_OS_UNIX
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
#endif
}
