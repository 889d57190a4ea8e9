// velunor-cli batch FILE.v80 TABLE.csv -o DIR [--format png|bmp|jpg|pdf|svg] [--dpi N] [--jobs N]: one
// seal per table row.
#include "batch/batchrender.h"
#include "cli/command.h"
#include "cli/terminal.h"
#include "document/parameterfile.h"
#include "document/sealsize.h"
#include "document/wholefile.h"
#include "output/outputsize.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace velunor::cli {

namespace {

// A table of this size holds hundreds of thousands of rows; more is a wrong file.
constexpr qint64 MaxTableBytes = 100'000'000;

// Declared ahead so that command can name run while run, below, hands command to parseCommandLine
// and loadDesign.
int run(const QStringList &args);
const Command command{
    "batch",
    "Нарисовать в папку по печати на каждую строку таблицы CSV (столбцы ring1.top, ring1.bottom, …, centre, file).",
    run};

// Checks every option and both files before renderBatch starts, in the order the later steps need
// them: options, design, seal size, resolution, table, folder. Bad arguments return ExitUsage;
// files that cannot be read, planned or written, and any render error, return ExitFailure.
int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Папка для рисунков (создаётся, если её нет)."),
                                    QStringLiteral("ПАПКА"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("Формат файлов: %1 (по умолчанию png); pdf и svg — векторные, в натуральную величину.")
            .arg(batchFormats().join(QStringLiteral(", "))),
        QStringLiteral("ФОРМАТ"), QStringLiteral("png"));
    const QCommandLineOption dpi(
        QStringLiteral("dpi"),
        QStringLiteral(
            "Разрешение рисунков в точках на дюйм (по умолчанию 600); сторона рисунка — от %1 до %2 пикселей.")
            .arg(MinOutputSide)
            .arg(MaxOutputSide),
        QStringLiteral("N"), QStringLiteral("600"));
    const QCommandLineOption jobs(
        QStringLiteral("jobs"),
        QStringLiteral("Сколько строк рисовать одновременно (по умолчанию — по одной на ядро)."), QStringLiteral("N"),
        QStringLiteral("0"));
    parser.addPositionalArgument(QStringLiteral("макет"), QStringLiteral("Файл макета (.v80): общий вид всех печатей."),
                                 QStringLiteral("МАКЕТ.v80"));
    parser.addPositionalArgument(
        QStringLiteral("таблица"),
        QStringLiteral("Таблица CSV (UTF-8, UTF-16 или Windows-1251; разделитель — запятая, точка с "
                       "запятой или табуляция): первая строка — имена столбцов, дальше по "
                       "печати на строку."),
        QStringLiteral("ТАБЛИЦА.csv"));
    parser.addOption(output);
    parser.addOption(format);
    parser.addOption(dpi);
    parser.addOption(jobs);
    // Two positional arguments: the design and the table. A non-negative result ends run with that
    // code; a negative one lets it go on.
    if (const int rc = parseCommandLine(parser, args, command, 2); rc >= 0)
        return rc;
    if (!parser.isSet(output)) {
        printError(QStringLiteral("batch: нужна папка для рисунков: -o ПАПКА"));
        return ExitUsage;
    }
    BatchOptions options;
    // Lowercased first, so "PNG" and "JPEG" are accepted; "jpeg" is then folded into "jpg" before
    // the lookup in batchFormats. The error still quotes the value as typed.
    options.format = parser.value(format).toLower();
    if (options.format == QLatin1String("jpeg"))
        options.format = QStringLiteral("jpg");
    if (!batchFormats().contains(options.format)) {
        printError(QStringLiteral("batch: неизвестный формат «%1»; допустимы %2")
                       .arg(parser.value(format), batchFormats().join(QStringLiteral(", "))));
        return ExitUsage;
    }
    bool ok = false;
    // toInt clears ok for text such as "600dpi", so that and anything outside 10 to 4800 is
    // refused with the value quoted.
    options.dpi = parser.value(dpi).toInt(&ok);
    if (!ok || options.dpi < 10 || options.dpi > 4800) {
        printError(QStringLiteral("batch: разрешение должно быть целым числом от 10 до 4800, а не «%1»")
                       .arg(parser.value(dpi)));
        return ExitUsage;
    }
    // ok is reused from the resolution. 0, the default, is passed on unchanged and means one row
    // per core, as the help text says; the upper bound is 64.
    options.threads = parser.value(jobs).toInt(&ok);
    if (!ok || options.threads < 0 || options.threads > 64) {
        printError(QStringLiteral("batch: --jobs должно быть целым числом от 0 до 64"));
        return ExitUsage;
    }

    // files[0] is the design, files[1] the table, in the order the positional arguments were
    // added.
    const QStringList files = parser.positionalArguments();
    SealDocument base;
    if (!loadDesign(command, files[0], base))
        return ExitFailure;
    // The seal size is checked before the resolution, because outputDpiProblem works from
    // base.sealSizeMm. PDF and SVG skip the resolution check below, as they are drawn at natural
    // size.
    if (const QString problem = sealSizeProblem(base.sealSizeMm); !problem.isEmpty()) {
        printError(QStringLiteral("batch: %1: %2").arg(files[0], problem));
        return ExitFailure;
    }
    // Refused before any work, never drawn smaller than asked.
    if (!isVectorFormat(options.format))
        if (const QString problem = outputDpiProblem(base.sealSizeMm, options.dpi); !problem.isEmpty()) {
            printError(QStringLiteral("batch: ") + problem);
            return ExitUsage;
        }
    QByteArray csv;
    QString error;
    // Reading stops at MaxTableBytes, so a wrong file gives an error instead of a huge buffer.
    if (!readWholeFile(files[1], MaxTableBytes, &csv, &error)) {
        printError(QStringLiteral("batch: ") + readFailure(files[1], error));
        return ExitFailure;
    }
    std::optional<CsvTable> table = readCsv(csv, &error);
    // planBatch runs only when readCsv succeeded; whichever step failed has filled error, so one
    // message covers both.
    std::optional<BatchPlan> plan = table ? planBatch(std::move(*table), &error) : std::nullopt;
    if (!plan) {
        printError(QStringLiteral("batch: %1: %2").arg(files[1], error));
        return ExitFailure;
    }
    options.folder = parser.value(output);
    const QFileInfo folder(options.folder);
    // mkpath also succeeds on a folder that already exists; a plain file of that name is reported
    // with its own reason.
    const bool notFolder = folder.exists() && !folder.isDir();
    if (notFolder || !QDir().mkpath(options.folder)) {
        printError(QStringLiteral("batch: не удалось создать папку «%1»%2")
                       .arg(QDir::toNativeSeparators(options.folder),
                            notFolder ? QStringLiteral(": это не папка") : QString()));
        return ExitFailure;
    }
    // Progress goes only to a terminal: "\r" rewrites one line in place, which would fill a
    // redirected log with partial lines. The newline after rendering ends that line so later
    // messages start clean.
    const bool terminal = stderrIsTerminal();
    if (terminal) {
        options.progress = [](int done, int total) {
            std::fprintf(stderr, "\r%d / %d", done, total);
            std::fflush(stderr);
        };
    }
    QElapsedTimer clock;
    clock.start();
    const BatchResult result = renderBatch(base, *plan, options);
    if (terminal)
        std::fputc('\n', stderr);
    // Every error is printed, and any error makes the run fail even though other pictures may have
    // been written.
    for (const QString &e : result.errors)
        printError(QStringLiteral("batch: %1: %2").arg(files[1], e));
    if (!result.errors.isEmpty())
        return ExitFailure;
    // seconds can be 0 for a very quick batch; the rate then shows 0 instead of dividing by zero.
    const double seconds = clock.elapsed() / 1000.0;
    printOut(QStringLiteral("%1 pictures in %2 s (%3 per second)")
                 .arg(result.written)
                 .arg(seconds, 0, 'f', 1)
                 .arg(seconds > 0 ? result.written / seconds : 0, 0, 'f', 2));
    return ExitOk;
}

} // namespace

const Command &batchCommand()
{
    return command;
}

} // namespace velunor::cli
