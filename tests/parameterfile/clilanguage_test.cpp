// Every command's complaint about bad arguments is the program's own Russian line, the command
// named first, with no English sentence and no library's note on stderr.
#include "clirun.h"
#include "document/parameterfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// The words of a line that are neither Russian nor something a user types (an option, a file
// name, a format, a rule set's key, a number).
QStringList englishWords(QString line)
{
    // Text inside «» quotes the user's own input, such as «frobnicate» or a file name, so it is
    // removed before any word is checked.
    line.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    static const QStringList typed = {QStringLiteral("dpi"),     QStringLiteral("rubber"),  QStringLiteral("flash"),
                                      QStringLiteral("polymer"), QStringLiteral("custom"),  QStringLiteral("RTF"),
                                      QStringLiteral("PDF"),     QStringLiteral("velunor"), QStringLiteral("png"),
                                      QStringLiteral("bmp"),     QStringLiteral("jpg"),     QStringLiteral("pdf"),
                                      QStringLiteral("svg"),     QStringLiteral("tif")};
    QStringList found;
    // Tokens that start with '-' (options, and negatives such as -1) or that contain '.' or '/'
    // (file names, paths, decimals) are skipped whole.
    for (const QString &token : line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char('-')) || token.contains(QLatin1Char('.')) || token.contains(QLatin1Char('/')))
            continue;
        // The word is the token lowercased with everything but a to z removed, so "PNG," becomes
        // "png" and "6000" becomes empty. The length rule then drops numbers and Latin words of
        // one or two letters.
        const QString word = token.toLower().remove(QRegularExpression(QStringLiteral("[^a-z]")));
        // A token with any Cyrillic letter counts as Russian. The original token, not the stripped
        // word, is what gets reported.
        if (word.size() >= 3 && !typed.contains(word, Qt::CaseInsensitive) &&
            !token.contains(QRegularExpression(QStringLiteral("[А-яЁё]"))))
            found << token;
    }
    return found;
}

} // namespace

// Every bad call must exit above 0, and each line of its message must start with "command: ",
// contain Cyrillic and carry no English word. An unknown command is reported under the name
// velunor-cli.
TEST(CliLanguage, BadArgumentsAreToldInRussianByTheCommand)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("seal.v80"));
    ASSERT_TRUE(writeBytes(design, writeParameters(SealDocument())));
    const QString table = dir.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(writeBytes(table, "file,centre\na,X\n"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString missing = dir.filePath(QStringLiteral("missing.v80"));
    // The calls cover every subcommand: unknown options, missing values, values that cannot be
    // parsed or are out of range, missing files, and options that mean nothing in that place.
    const QList<QStringList> runs = {
        {QStringLiteral("frobnicate")},
        {QStringLiteral("render"), QStringLiteral("--bogus")},
        {QStringLiteral("render"), QStringLiteral("--size")},
        {QStringLiteral("render")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".gif")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--size"),
         QStringLiteral("10"), QStringLiteral("--dpi"), QStringLiteral("300")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".pdf"), QStringLiteral("--size"),
         QStringLiteral("100")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".jpg"), QStringLiteral("--transparent")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--negative")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--engrave"),
         QStringLiteral("--margin"), QStringLiteral("-1")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--dpi"),
         QStringLiteral("abc")},
        {QStringLiteral("render"), missing, QStringLiteral("-o"), out + QStringLiteral(".png")},
        {QStringLiteral("render"), QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--rtf-top"),
         missing},
        {QStringLiteral("render"), QStringLiteral("-o"), dir.path() + QStringLiteral("/no/such/x.png")},
        {QStringLiteral("check")},
        {QStringLiteral("check"), design, QStringLiteral("--rules"), QStringLiteral("wood")},
        {QStringLiteral("check"), design, QStringLiteral("--marked"), out + QStringLiteral(".gif")},
        {QStringLiteral("check"), missing},
        {QStringLiteral("batch"), design, table},
        {QStringLiteral("batch"), design, table, QStringLiteral("-o"), out, QStringLiteral("--format"),
         QStringLiteral("gif")},
        {QStringLiteral("batch"), design, table, QStringLiteral("-o"), out, QStringLiteral("--dpi"),
         QStringLiteral("5")},
        {QStringLiteral("batch"), design, table, QStringLiteral("-o"), out, QStringLiteral("--jobs"),
         QStringLiteral("x")},
        {QStringLiteral("new")},
        {QStringLiteral("new"), QStringLiteral("-o"), out + QStringLiteral(".v80"), QStringLiteral("--template"),
         QStringLiteral("nosuch")},
        {QStringLiteral("dump")},
        {QStringLiteral("dump"), missing},
        {QStringLiteral("copy"), design},
        {QStringLiteral("stamp")},
        {QStringLiteral("stamp"), design, design, QStringLiteral("-o"), out + QStringLiteral(".pdf")},
        {QStringLiteral("stamp"), design, missing, QStringLiteral("-o"), out + QStringLiteral(".pdf"),
         QStringLiteral("--pages"), QStringLiteral("1-x")},
    };
    for (const QStringList &args : runs) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(args);
        EXPECT_GT(r.exitCode, 0);
        // The message comes first; a usage text may follow after a blank line.
        const QString message = r.err.section(QStringLiteral("\n\n"), 0, 0).trimmed();
        // An empty message would let the loop below pass without checking anything, so it stops
        // the test.
        ASSERT_FALSE(message.isEmpty());
        const QString command =
            args.first() == QLatin1String("frobnicate") ? QStringLiteral("velunor-cli") : args.first();
        for (const QString &line : message.split(QLatin1Char('\n'))) {
            EXPECT_TRUE(line.startsWith(command + QStringLiteral(": "))) << line.toStdString();
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("[А-яЁё]")))) << line.toStdString();
            // The "command: " prefix is cut off first, because "velunor-cli:" would strip to
            // "velunorcli", which is not in the typed list.
            EXPECT_EQ(englishWords(line.mid(command.size() + 2)).join(QLatin1Char(' ')).toStdString(), "")
                << line.toStdString();
        }
    }
}

// check --marked picks the picture's format from the file's extension, whatever its case, as the
// .JPEG case shows.
TEST(CliLanguage, MarkedPictureIsWrittenInTheFormatItsNameSays)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("seal.v80"));
    ASSERT_TRUE(writeBytes(design, writeParameters(SealDocument())));
    const struct {
        const char *name;
        QByteArray magic;
    } cases[] = {{"m.jpg", "\xFF\xD8\xFF"}, {"m.JPEG", "\xFF\xD8\xFF"}, {"m.bmp", "BM"}, {"m.png", "\x89PNG"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString marked = dir.filePath(QLatin1String(c.name));
        const CliRun r = runCli({QStringLiteral("check"), design, QStringLiteral("--marked"), marked});
        // Exit 0 or 1 only says whether there were findings; either one still writes the marked
        // picture.
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.err.toStdString();
        QFile f(marked);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(c.magic.size()) == c.magic);
    }
}

// The top-level help and the help of all seven subcommands must print only Russian words, apart
// from the listed values a user types.
TEST(CliLanguage, HelpIsRussian)
{
    // Words a user types as option values or table columns, which the help names as they are.
    static const QStringList typed = {
        QStringLiteral("all"),        QStringLiteral("first"),      QStringLiteral("last"),
        QStringLiteral("odd"),        QStringLiteral("even"),       QStringLiteral("topleft"),
        QStringLiteral("topright"),   QStringLiteral("bottomleft"), QStringLiteral("bottomright"),
        QStringLiteral("centre"),     QStringLiteral("file"),       QStringLiteral("csv"),
        QStringLiteral("json"),       QStringLiteral("utf"),        QStringLiteral("windows"),
        QStringLiteral("round"),      QStringLiteral("help"),       QStringLiteral("version"),
        QStringLiteral("velunorcli"), QStringLiteral("new"),        QStringLiteral("dump"),
        QStringLiteral("copy"),       QStringLiteral("render"),     QStringLiteral("check"),
        QStringLiteral("batch"),      QStringLiteral("stamp"),      QStringLiteral("tilt"),
        QStringLiteral("shift")};
    QList<QStringList> runs = {{QStringLiteral("--help")}};
    for (const char *command : {"new", "dump", "copy", "render", "check", "batch", "stamp"})
        runs.append({QString::fromUtf8(command), QStringLiteral("--help")});
    for (const QStringList &args : runs) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 0);
        ASSERT_FALSE(r.out.isEmpty());
        // Blank lines split into no tokens and pass on their own.
        for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
            QStringList english = englishWords(line);
            // The extra list is matched with the same lowering and stripping, so a token such as
            // UTF-8 reduces to "utf".
            english.removeIf([](const QString &word) {
                return typed.contains(word.toLower().remove(QRegularExpression(QStringLiteral("[^a-z]"))));
            });
            EXPECT_EQ(english.join(QLatin1Char(' ')).toStdString(), "") << line.toStdString();
        }
    }
}
