// velunor-cli stamp DESIGN.v80 IN.pdf -o OUT.pdf [placement] [--picture FILE.png [placement]]…:
// the design's seal (and further pictures) put on pages of an existing PDF, or on every PDF of a
// folder. Options after --picture FILE belong to that picture; those before it to the seal.
#include "cli/command.h"
#include "cli/terminal.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "stamp/pdfstamp.h"
#include "stamp/stampfolder.h"
#include "stamp/stampmark.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace velunor::cli {

namespace {

// Declared ahead so that `command` below can name it as its handler before the definition further
// down.
int run(const QStringList &args);
// The entry that `stampCommand()` hands to the command table: the subcommand word, the Russian
// help line and `run`. It is built once, when the program starts.
const Command command{"stamp",
                      "Поставить печать макета в натуральную величину на страницы файла PDF (или каждого PDF в папке), "
                      "при желании вместе с другими рисунками.",
                      run};

// Prefix for most error lines, so that each reads as "stamp: …".
QString name()
{
    return QStringLiteral("stamp: ");
}

// The options that say where and how one mark goes; the seal's and each picture's own.
struct PlacementOptions {
    // The default "all" goes through `PageSelection::parse` like any typed value. A value it
    // rejects becomes "--pages: " followed by its reason.
    QCommandLineOption pages{
        QStringLiteral("pages"),
        QStringLiteral("Страницы: all (все), first (первая), last (последняя), odd (нечётные), even (чётные), номера и "
                       "диапазоны, например \"1,3-5,last\" (по умолчанию all)."),
        QStringLiteral("СТРАНИЦЫ"), QStringLiteral("all")};
    // It has no default value. `readPlacement` touches `atMm` only when `--at` is given, so an
    // unset `--at` leaves whatever the `MarkPlacement` already held.
    QCommandLineOption at{QStringLiteral("at"),
                          QStringLiteral("Центр оттиска в мм от угла, заданного --from, внутрь страницы (для centre — "
                                         "вправо и вниз); по умолчанию 50,50."),
                          QStringLiteral("X,Y")};
    // `readPlacement` compares this in lower case, so "Top-Left" works, and it takes "center" as
    // well as "centre".
    QCommandLineOption from{
        QStringLiteral("from"),
        QStringLiteral("Откуда отсчитывается --at: top-left (левый верхний угол), top-right (правый верхний), "
                       "bottom-left (левый нижний, по умолчанию), bottom-right (правый нижний) или centre (центр "
                       "страницы), как страница видна на экране."),
        QStringLiteral("УГОЛ"), QStringLiteral("bottom-left")};
    QCommandLineOption rotate{QStringLiteral("rotate"),
                              QStringLiteral("Поворот против часовой стрелки в градусах (по умолчанию 0)."),
                              QStringLiteral("ГРАД"), QStringLiteral("0")};
    // Read with `readNumber` like rotate, tilt, shift and opacity. The ranges allowed for these
    // five are left to `checkPlacement`.
    QCommandLineOption scale{QStringLiteral("scale"),
                             QStringLiteral("Размер в процентах от натурального (по умолчанию 100)."),
                             QStringLiteral("ПРОЦЕНТЫ"), QStringLiteral("100")};
    QCommandLineOption tilt{
        QStringLiteral("tilt"),
        QStringLiteral(
            "Естественный разброс: случайный наклон на каждой странице в пределах ±ГРАД (по умолчанию 0 — выключен)."),
        QStringLiteral("ГРАД"), QStringLiteral("0")};
    QCommandLineOption shift{QStringLiteral("shift"),
                             QStringLiteral("Естественный разброс: случайный сдвиг на каждой странице в пределах ±ММ "
                                            "по каждой оси (по умолчанию 0 — выключен)."),
                             QStringLiteral("ММ"), QStringLiteral("0")};
    QCommandLineOption opacity{QStringLiteral("opacity"),
                               QStringLiteral("Непрозрачность краски, от 0,1 до 1 (по умолчанию 1)."),
                               QStringLiteral("A"), QStringLiteral("1")};
    // A plain switch with no value; `readPlacement` only asks whether it is set.
    QCommandLineOption multiply{
        QStringLiteral("multiply"),
        QStringLiteral("Краска умножается на страницу, как на бумаге: печатный текст под ней остаётся чёрным.")};

    // The same option objects go into the main parser and into each picture's own parser. That way
    // `--scale` and the rest are spelled and parsed alike for the seal and for every picture.
    void addTo(QCommandLineParser &parser) const
    {
        for (const QCommandLineOption *o : {&pages, &at, &from, &rotate, &scale, &tilt, &shift, &opacity, &multiply})
            parser.addOption(*o);
    }
};

// Surrounding whitespace is trimmed first, so " 40" reads as 40. On failure `ok` stays false and
// the caller reports the option.
bool readNumber(const QString &text, double *out)
{
    bool ok = false;
    *out = text.trimmed().toDouble(&ok);
    return ok;
}

// The placement the options give; *error (Russian) when one of them cannot be read.
bool readPlacement(const QCommandLineParser &parser, const PlacementOptions &o, MarkPlacement *p, QString *error)
{
    // Holds the reason text from `PageSelection::parse`, and later from `checkPlacement`.
    QString why;
    std::optional<PageSelection> pages = PageSelection::parse(parser.value(o.pages), &why);
    if (!pages) {
        *error = QStringLiteral("--pages: ") + why;
        return false;
    }
    p->pages = *pages;
    // Only an explicit `--at` replaces the point. The value must split on the comma into exactly
    // two numbers.
    if (parser.isSet(o.at)) {
        // "40,30" gives x=40, y=30. Both "40" and "40,30,5" fail the size check and produce the
        // --at message.
        const QStringList xy = parser.value(o.at).split(QLatin1Char(','));
        double x = 0, y = 0;
        if (xy.size() != 2 || !readNumber(xy[0], &x) || !readNumber(xy[1], &y)) {
            *error = QStringLiteral("--at: ожидаются два числа в мм через запятую, например 40,30, а не «%1»")
                         .arg(parser.value(o.at));
            return false;
        }
        p->atMm = QPointF(x, y);
    }
    // Lower-casing makes the chain of comparisons below case-insensitive. Anything not matched
    // ends in the --from error.
    const QString from = parser.value(o.from).toLower();
    if (from == QLatin1String("top-left"))
        p->from = PageAnchor::TopLeft;
    else if (from == QLatin1String("top-right"))
        p->from = PageAnchor::TopRight;
    else if (from == QLatin1String("bottom-left"))
        p->from = PageAnchor::BottomLeft;
    else if (from == QLatin1String("bottom-right"))
        p->from = PageAnchor::BottomRight;
    else if (from == QLatin1String("centre") || from == QLatin1String("center"))
        p->from = PageAnchor::Centre;
    else {
        *error = QStringLiteral("--from: «%1» — не угол; top-left, top-right, bottom-left, bottom-right или centre")
                     .arg(parser.value(o.from));
        return false;
    }
    // Each numeric option is paired with the field it fills, so one loop reads them all. A bad
    // value is reported under the option's first name, for example "--scale: «abc» — не число".
    const std::pair<const QCommandLineOption *, double *> numbers[] = {
        {&o.rotate, &p->rotateDeg},        {&o.scale, &p->scalePercent}, {&o.tilt, &p->variation.tiltDeg},
        {&o.shift, &p->variation.shiftMm}, {&o.opacity, &p->opacity},
    };
    for (const auto &[option, value] : numbers) {
        if (!readNumber(parser.value(*option), value)) {
            *error = QStringLiteral("--%1: «%2» — не число").arg(option->names().constFirst(), parser.value(*option));
            return false;
        }
    }
    // Every form has been read at this point. `checkPlacement` then judges the whole placement,
    // and its message is passed on unchanged.
    p->multiply = parser.isSet(o.multiply);
    if (!checkPlacement(*p, &why)) {
        *error = why;
        return false;
    }
    return true;
}

// The arguments cut where each --picture starts: the first part is the seal's and the command's,
// every further part starts with its picture's file.
struct PictureArgs {
    // The picture's path as given after `--picture`, or after `--picture=`.
    QString file;
    // Options meant for this picture only. The first entry stands in the program-name slot that
    // `QCommandLineParser::parse` skips.
    QStringList args;
};

// Cuts the argument list at each `--picture`. Everything before the first one goes to `*main`;
// each later argument goes to the most recent picture. For example, [a0, d.v80, in.pdf, --scale,
// 80, --picture, sig.png, --at, 100,40] gives main [a0, d.v80, in.pdf, --scale, 80] and one
// picture sig.png with args ["a0 --picture", --at, 100,40].
bool splitPictures(const QStringList &args, QStringList *main, std::vector<PictureArgs> *pictures, QString *error)
{
    const QString option = QStringLiteral("--picture");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Both forms are accepted: "--picture sig.png" and "--picture=sig.png".
        if (a == option || a.startsWith(option + QLatin1Char('='))) {
            PictureArgs picture;
            if (a == option) {
                // A trailing `--picture` with nothing after it is a usage error. Otherwise the
                // next argument is taken as the file name, even if it starts with "--".
                if (i + 1 >= args.size()) {
                    *error = QStringLiteral("--picture: не указан файл картинки");
                    return false;
                }
                picture.file = args[++i];
            } else {
                picture.file = a.mid(option.size() + 1);
            }
            // This entry fills the first slot, which `parse` treats as the program name and skips.
            // The picture's real options therefore start with the second entry.
            picture.args << args[0] + QLatin1Char(' ') + option;
            pictures->push_back(picture);
        } else if (pictures->empty()) {
            *main << a;
        } else {
            pictures->back().args << a;
        }
    }
    return true;
}

// Each warning from the stamping core gets its own stderr line under a Russian "warning" prefix.
// Warnings never change the exit code.
void printWarnings(const QStringList &warnings)
{
    for (const QString &w : warnings)
        printError(QStringLiteral("stamp: предупреждение: ") + w);
}

// The core's message with what to do about it on the command line.
QString withHint(const StampOutcome &outcome)
{
    // Each problem the user can override is mapped to the option that does it: `--force`,
    // `--overwrite` or `--password`. Any other problem gets the core's text alone.
    if (outcome.problem == StampProblem::Signed)
        return outcome.error + QStringLiteral(" Поставить печать всё равно: --force.");
    if (outcome.problem == StampProblem::SameFile)
        return outcome.error + QStringLiteral(" Заменить исходный файл: --overwrite.");
    if (outcome.problem == StampProblem::Input && outcome.inputProblem == PdfProblem::NeedsPassword)
        return outcome.error + QStringLiteral(" Укажите пароль: --password.");
    return outcome.error;
}

int run(const QStringList &allArgs)
{
    QStringList args;
    std::vector<PictureArgs> pictureArgs;
    QString error;
    // Splitting comes before any parsing, so the main parser only ever sees the seal's and the
    // command's options.
    if (!splitPictures(allArgs, &args, &pictureArgs, &error)) {
        printError(name() + error);
        return ExitUsage;
    }
    QCommandLineParser parser;
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Файл PDF с печатью или, для папки с PDF, папка для результатов."),
                                    QStringLiteral("ВЫХОД"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Пароль зашифрованного PDF (результат остаётся зашифрованным)."),
                                      QStringLiteral("ПАРОЛЬ"));
    const QCommandLineOption force(
        QStringLiteral("force"),
        QStringLiteral("Поставить печать на PDF с электронной подписью, хотя подпись станет недействительной."));
    const QCommandLineOption overwrite(
        QStringLiteral("overwrite"),
        QStringLiteral("Разрешить записать результат в сам входной файл (он заменяется, когда новый файл готов)."));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Начальное число естественного разброса (--tilt, --shift): с тем же числом получаются те же "
                       "наклоны и сдвиги. По умолчанию — новое, оно сообщается."),
        QStringLiteral("N"));
    const QCommandLineOption jobs(
        QStringLiteral("jobs"),
        QStringLiteral("Сколько файлов папки обрабатывать одновременно (по умолчанию — по одному на ядро)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption picture(
        QStringLiteral("picture"),
        QStringLiteral("Ещё один рисунок (PNG с прозрачностью, в размере по его разрешению) или другой макет (.v80); "
                       "параметры размещения после него относятся к нему."),
        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption flatten(
        QStringLiteral("flatten"),
        QStringLiteral("Записать страницы с печатью картинками с разрешением DPI точек на дюйм (от %1 до %2), чтобы "
                       "печать нельзя было извлечь; текст страниц перестаёт выделяться.")
            .arg(MinFlattenDpi)
            .arg(MaxFlattenDpi),
        QStringLiteral("DPI"));
    const QCommandLineOption scanned(
        QStringLiteral("scanned"),
        QStringLiteral("С --flatten: страницы как отсканированные (лёгкий наклон, зерно, мягкие края)."));
    const PlacementOptions placement;
    parser.addPositionalArgument(QStringLiteral("макет"), QStringLiteral("Файл макета (.v80)."),
                                 QStringLiteral("МАКЕТ.v80"));
    parser.addPositionalArgument(QStringLiteral("вход"), QStringLiteral("Файл PDF или папка с файлами PDF."),
                                 QStringLiteral("ВХОД"));
    parser.addOption(output);
    placement.addTo(parser);
    parser.addOption(seed);
    // Registered so that `--picture` shows in the help. `splitPictures` has already removed every
    // occurrence, so this parser never receives one.
    parser.addOption(picture);
    parser.addOption(flatten);
    parser.addOption(scanned);
    parser.addOption(password);
    parser.addOption(force);
    parser.addOption(overwrite);
    parser.addOption(jobs);
    // A non-negative result is an exit code to return at once. A negative one means parsing
    // succeeded and the run goes on.
    if (const int rc = parseCommandLine(parser, args, command, 2); rc >= 0)
        return rc;
    if (!parser.isSet(output)) {
        printError(QStringLiteral("stamp: нужен файл или папка для результата: -o OUT"));
        return ExitUsage;
    }
    bool ok = false;
    // The default "0" passes the check. Only whole numbers from 0 to 64 are accepted, so "-1" or
    // "4.5" end the run with a usage error.
    const int threads = parser.value(jobs).toInt(&ok);
    if (!ok || threads < 0 || threads > 64) {
        printError(QStringLiteral("stamp: --jobs должно быть целым числом от 0 до 64"));
        return ExitUsage;
    }
    FlattenOptions flattening;
    // Without `--flatten`, `flattening` stays as default-constructed. With it, the DPI must be a
    // whole number from `MinFlattenDpi` to `MaxFlattenDpi`.
    if (parser.isSet(flatten)) {
        flattening.dpi = parser.value(flatten).toInt(&ok);
        if (!ok || flattening.dpi < MinFlattenDpi || flattening.dpi > MaxFlattenDpi) {
            printError(QStringLiteral("stamp: --flatten должно быть целым числом от %1 до %2")
                           .arg(MinFlattenDpi)
                           .arg(MaxFlattenDpi));
            return ExitUsage;
        }
    }
    // `--scanned` alone is a usage error rather than being ignored in silence.
    if (parser.isSet(scanned) && !flattening.isOn()) {
        printError(QStringLiteral("stamp: --scanned действует только вместе с --flatten DPI"));
        return ExitUsage;
    }
    flattening.scanned = parser.isSet(scanned);
    // `toULongLong` rejects negative and non-numeric text. When `--seed` is absent, the value is
    // replaced by `freshSeed()` further down.
    uint64_t seedValue = 0;
    if (parser.isSet(seed)) {
        seedValue = parser.value(seed).toULongLong(&ok);
        if (!ok) {
            printError(QStringLiteral("stamp: --seed: «%1» — не целое число").arg(parser.value(seed)));
            return ExitUsage;
        }
    }

    // Index 0 holds the seal's placement and index i+1 holds picture i. Later, `marks` is built in
    // the same order so that the two vectors line up.
    std::vector<MarkPlacement> placements(1);
    if (!readPlacement(parser, placement, &placements[0], &error)) {
        printError(name() + error);
        return ExitUsage;
    }
    for (const PictureArgs &p : pictureArgs) {
        QCommandLineParser pictureParser;
        placement.addTo(pictureParser);
        // `parse` fails on an option that does not belong to a picture, or on one missing its
        // value. An empty `unknownOptionNames` tells the two cases apart.
        if (!pictureParser.parse(p.args)) {
            // Qt's own text is English; the options are known here, so say it ourselves.
            const QStringList unknown = pictureParser.unknownOptionNames();
            printError(unknown.isEmpty()
                           ? QStringLiteral("stamp: --picture %1: у параметра не указано значение").arg(p.file)
                           : QStringLiteral("stamp: --picture %1: параметр --%2 не относится к картинке")
                                 .arg(p.file, unknown.constFirst()));
            return ExitUsage;
        }
        // A bare word among a picture's options, as in "--picture sig.png extra.pdf", is rejected
        // rather than taken as a second input.
        if (!pictureParser.positionalArguments().isEmpty()) {
            printError(QStringLiteral("stamp: --picture %1: лишний аргумент «%2»")
                           .arg(p.file, pictureParser.positionalArguments().constFirst()));
            return ExitUsage;
        }
        placements.emplace_back();
        if (!readPlacement(pictureParser, placement, &placements.back(), &error)) {
            printError(QStringLiteral("stamp: --picture %1: %2").arg(p.file, error));
            return ExitUsage;
        }
    }

    // files[0] is the design and files[1] is the PDF file or folder.
    const QStringList files = parser.positionalArguments();
    SealDocument doc;
    if (!loadParameterFile(files[0], doc, &error)) {
        printError(name() + error);
        return ExitFailure;
    }
    // A design whose seal size fails `sealSizeProblem` is refused before any mark is built or any
    // PDF is touched.
    if (const QString problem = sealSizeProblem(doc.sealSizeMm); !problem.isEmpty()) {
        printError(QStringLiteral("stamp: %1: %2").arg(files[0], problem));
        return ExitFailure;
    }
    std::vector<StampMark> marks;
    std::optional<StampMark> seal = sealMark(doc, QFileInfo(files[0]).fileName(), &error);
    if (!seal) {
        printError(QStringLiteral("stamp: %1: %2").arg(files[0], error));
        return ExitFailure;
    }
    marks.push_back(std::move(*seal));
    for (const PictureArgs &p : pictureArgs) {
        std::optional<StampMark> mark;
        // The extension alone chooses the path, compared without case, so "SIG.V80" is loaded as a
        // design. Every other file goes to `pictureMark`.
        if (QFileInfo(p.file).suffix().compare(QLatin1String("v80"), Qt::CaseInsensitive) == 0) {
            // Another design: its seal, drawn as the first one.
            SealDocument other;
            if (!loadParameterFile(p.file, other, &error)) {
                printError(name() + error);
                return ExitFailure;
            }
            if (const QString problem = sealSizeProblem(other.sealSizeMm); !problem.isEmpty()) {
                printError(QStringLiteral("stamp: %1: %2").arg(p.file, problem));
                return ExitFailure;
            }
            mark = sealMark(other, QFileInfo(p.file).fileName(), &error);
            if (!mark)
                error = QStringLiteral("%1: %2").arg(p.file, error);
        } else {
            mark = pictureMark(p.file, &error);
        }
        if (!mark) {
            printError(name() + error);
            return ExitFailure;
        }
        marks.push_back(std::move(*mark));
    }
    bool varied = false;
    // Chosen after all inputs have loaded, so a run that fails early never draws a seed.
    if (!parser.isSet(seed))
        seedValue = freshSeed();
    for (size_t i = 0; i < marks.size(); ++i) {
        marks[i].placement = placements[i];
        // Each mark its own numbers: a seal and a signature do not tilt alike.
        marks[i].placement.variation.seed = seedValue + i * 0x9E3779B97F4A7C15ull;
        varied = varied || !marks[i].placement.variation.isOff();
    }
    // The flattening pass uses the base seed itself, so `--seed` fixes its scanned look too.
    flattening.seed = seedValue;
    varied = varied || flattening.scanned;
    // The seed is printed only when something actually varies and the user did not choose it.
    // Passing that number back as `--seed` repeats the run.
    if (varied && !parser.isSet(seed))
        printOut(QStringLiteral("Разброс наклона и сдвига: --seed %1 повторит его.").arg(seedValue));

    const QString input = files[1];
    // A directory goes to `stampFolder` and anything else to `stampPdf`. `--overwrite` is used
    // only by the single-file request.
    if (QFileInfo(input).isDir()) {
        FolderStampRequest request;
        request.inputFolder = input;
        request.outputFolder = parser.value(output);
        request.password = parser.value(password);
        request.allowSigned = parser.isSet(force);
        request.marks = std::move(marks);
        request.flatten = flattening;
        request.threads = threads;
        const bool terminal = stderrIsTerminal();
        if (terminal) {
            // Progress is drawn only when stderr is a terminal. The "\r" rewrites the same line,
            // for example "3 / 10".
            request.progress = [](int done, int total) {
                std::fprintf(stderr, "\r%d / %d", done, total);
                std::fflush(stderr);
            };
        }
        QElapsedTimer clock;
        clock.start();
        const FolderStampResult result = stampFolder(request);
        // The newline ends the progress line before the report. It is skipped when a folder-wide
        // error is printed instead.
        if (terminal && result.error.isEmpty())
            std::fputc('\n', stderr);
        if (!result.error.isEmpty()) {
            printError(name() + result.error);
            return ExitFailure;
        }
        printWarnings(result.warnings);
        // A file that fails does not stop the others. Each failure is listed, and any failure
        // makes the exit code `ExitFailure`.
        for (const QString &failure : result.failures)
            printError(name() + failure);
        // The rate is guarded against a zero elapsed time. For example, 10 files written in 2.0 s
        // shows 5.0 per second.
        const double seconds = clock.elapsed() / 1000.0;
        printOut(QStringLiteral("Печать поставлена: %1 из %2 файлов за %3 с (%4 в секунду)%5")
                     .arg(result.written)
                     .arg(result.files)
                     .arg(seconds, 0, 'f', 1)
                     .arg(seconds > 0 ? result.written / seconds : 0, 0, 'f', 1)
                     .arg(result.failures.isEmpty() ? QString()
                                                    : QStringLiteral("; не удалось: %1").arg(result.failures.size())));
        return result.failures.isEmpty() ? ExitOk : ExitFailure;
    }

    StampRequest request;
    request.input = input;
    request.output = parser.value(output);
    request.password = parser.value(password);
    request.allowSigned = parser.isSet(force);
    request.replaceInput = parser.isSet(overwrite);
    request.marks = std::move(marks);
    request.flatten = flattening;
    const StampOutcome outcome = stampPdf(request);
    // Warnings are printed before the outcome is checked, so they appear on success and on failure
    // alike.
    printWarnings(outcome.warnings);
    if (!outcome.ok()) {
        printError(name() + withHint(outcome));
        return ExitFailure;
    }
    printOut(QStringLiteral("Печать поставлена на %1 стр. из %2: %3")
                 .arg(outcome.pagesStamped)
                 .arg(outcome.pageCount)
                 .arg(QDir::toNativeSeparators(request.output)));
    return ExitOk;
}

} // namespace

// Returns the single static entry defined above, so every caller gets the same object.
const Command &stampCommand()
{
    return command;
}

} // namespace velunor::cli
