/*
 * Turns a design, or a new seal's default design, into one output file. The format is chosen by
 * the output file's extension. runRender builds all options, parses them, and refuses every
 * combination that means nothing, each with exit code 2. It then loads the design and applies the
 * text overrides. It checks the outline, seal size and text (exit 1), works out the resolution,
 * and can fit the texts. Vector, engraving, transparent and relief outputs are made in memory by
 * exportSeal. Plain raster pictures are drawn by preview inside the write callback. Both are
 * written through saveWholeFile, which replaces the target only when complete.
 */
#include "check/checkrules.h"
#include "cli/command.h"
#include "cli/fitreport.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "document/textbounds.h"
#include "document/wholefile.h"
#include "output/bmpwriter.h"
#include "output/engravingbands.h"
#include "output/jpegwriter.h"
#include "output/outputsize.h"
#include "output/pngwriter.h"
#include "output/rasterresolution.h"
#include "output/sealexport.h"
#include "render/largepicture.h"
#include "render/preview.h"
#include "text/rtfcodec.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <utility>

namespace velunor::cli {

namespace {

// Maps an extension, in any case, to the short format name used by the rest of runRender. "jpeg"
// becomes "jpg", and "tiff" becomes "tif" only when TIFF can be written. An empty result means the
// format is unknown.
QByteArray formatFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("pdf") ||
        suffix == QLatin1String("svg") || suffix == QLatin1String("dxf"))
        return suffix.toLatin1();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpg";
    if ((suffix == QLatin1String("tif") || suffix == QLatin1String("tiff")) && tiffAvailable())
        return "tif";
    return {};
}

// Both the help text and the error messages use this, so the list always matches formatFor.
QString knownExtensions()
{
    return tiffAvailable() ? QStringLiteral(".png, .bmp, .jpg, .pdf, .svg, .dxf, .tif")
                           : QStringLiteral(".png, .bmp, .jpg, .pdf, .svg, .dxf");
}

} // namespace

// Declared before runRender, which needs the Command to call parseCommandLine and loadDesign.
const Command &renderCommand();

// velunor-cli render [DESIGN.v80] -o OUT [options]: see the option texts below.
int runRender(const QStringList &args)
{
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("макет"),
                                 QStringLiteral("Файл макета (.v80); без него — макет новой печати."),
                                 QStringLiteral("[МАКЕТ.v80]"));
    // Whether TIFF can be written is only known by loading Qt's TIFF plugin and the libraries
    // behind it (about 6 ms of a render): the option's text names the formats only for the help.
    const bool helpShown = std::any_of(args.cbegin(), args.cend(), [](const QString &arg) {
        return arg == QLatin1String("-h") || arg == QLatin1String("--help");
    });
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Файл для записи; формат — по расширению: ") +
                                        (helpShown ? knownExtensions() : QString()) + QStringLiteral("."),
                                    QStringLiteral("ФАЙЛ"));
    // The default "1000" is what parser.value(size) returns when --size is not given, and the side
    // is read from that text further down.
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("Сторона рисунка в пикселях, от %1 до %2 (по умолчанию 1000); память и время растут с её "
                       "квадратом (около 140 МБ и нескольких секунд при %2).")
            .arg(MinOutputSide)
            .arg(MaxOutputSide),
        QStringLiteral("N"), QStringLiteral("1000"));
    // --fit takes no value. It changes the design in memory only; the design file itself is not
    // rewritten.
    const QCommandLineOption fit(
        QStringLiteral("fit"),
        QStringLiteral("Вписать тексты колец и центра так, чтобы макет проходил проверку (как «Вписать» и команда "
                       "fit); если это невозможно, рисуется лучший найденный вариант, сообщается, что мешает, и "
                       "код выхода — 1."));
    const QCommandLineOption rules = rulesOption();
    // For example, a 40 mm seal at --dpi 600 gives round(40 / 25.4 × 600) = 945 pixels.
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("Разрешение вместо --size: сторона = round(размер печати / 25,4 × N), "
                                                "в тех же пределах от %1 до %2 пикселей (для гравировки больше, см. "
                                                "--engrave).")
                                     .arg(MinOutputSide)
                                     .arg(MaxOutputSide),
                                 QStringLiteral("N"));
    const QCommandLineOption transparent(
        QStringLiteral("transparent"),
        QStringLiteral("Только для PNG: бумага прозрачная, краска непрозрачная, края сглажены (цвет в прозрачность)."));
    const QCommandLineOption impression(
        QStringLiteral("impression"),
        QStringLiteral("PNG с прозрачностью как оттиск («Оттиск»): краска ослаблена до --opacity и прозрачна, "
                       "насколько возможно, так что текст под ней просвечивает, как под настоящей краской."));
    const QCommandLineOption opacity(
        QStringLiteral("opacity"),
        QStringLiteral("С --impression: насыщенность краски, от 0,05 до 1 (по умолчанию 0,85)."), QStringLiteral("F"));
    const QCommandLineOption relief(
        QStringLiteral("relief"),
        QStringLiteral(
            "Карта рельефа для резины (.png, 8 бит серого, зеркально): краска — поверхность, бумага — полная "
            "глубина, с откосами под углом --shoulder; 600 dpi, если не задано --dpi, поле — как у "
            "--engrave; в пределах от %1 до %2 пикселей, как другие рисунки.")
            .arg(MinOutputSide)
            .arg(MaxOutputSide));
    const QCommandLineOption shoulder(QStringLiteral("shoulder"),
                                      QStringLiteral("С --relief: угол откоса от поверхности, от %1 до %2 градусов "
                                                     "(по умолчанию 60; 90 — отвесная стенка).")
                                          .arg(MinShoulderDeg)
                                          .arg(MaxShoulderDeg),
                                      QStringLiteral("ГРАД"));
    const QCommandLineOption depth(
        QStringLiteral("depth"),
        QStringLiteral("С --relief: глубина рельефа в мм, от 0,1 до %1 (по умолчанию 1).").arg(MaxReliefDepthMm),
        QStringLiteral("ММ"));
    const QCommandLineOption surfaceBlack(QStringLiteral("surface-black"),
                                          QStringLiteral("С --relief: поверхность чёрная, полная глубина белая (по "
                                                         "умолчанию наоборот)."));
    const QCommandLineOption greyRange(QStringLiteral("grey"),
                                       QStringLiteral("С --relief: диапазон серого гравёра, НИЗ,ВЕРХ в пределах 0..255 "
                                                      "(по умолчанию 0,255)."),
                                       QStringLiteral("НИЗ,ВЕРХ"));
    const QCommandLineOption engrave(
        QStringLiteral("engrave"),
        QStringLiteral("Растр для гравировки (.png, .bmp, .tif): 1 бит на пиксель, зеркально, 600 dpi, если --dpi "
                       "или --size не говорят иначе. Рисуется полосами строк, поэтому его размер ограничен памятью "
                       "однобитного рисунка, а не %1 пикселями других рисунков: не больше %2 пикселей по стороне "
                       "вместе с полями (однобитный рисунок тогда занимает 128 МБ; штамп 62 мм при 2400 dpi — 5953 "
                       "пикселя) и не больше %3 dpi.")
            .arg(MaxOutputSide)
            .arg(MaxEngravingSide)
            .arg(MaxEngravingDpi));
    const QCommandLineOption noMirror(QStringLiteral("no-mirror"),
                                      QStringLiteral("С --engrave или --relief: не отражать зеркально."));
    const QCommandLineOption negative(QStringLiteral("negative"), QStringLiteral("С --engrave: негатив."));
    const QCommandLineOption margin(
        QStringLiteral("margin"),
        QStringLiteral("С --engrave или --relief: белое поле вокруг печати в мм (по умолчанию 0,5)."),
        QStringLiteral("ММ"));
    // The default "stamp" is what parseVectorPage receives when --page is absent.
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("Только для PDF и SVG: лист по оттиску с полем 1 мм (stamp, по "
                                                 "умолчанию) или по квадратному полю макета (field)."),
                                  QStringLiteral("ЛИСТ"), QStringLiteral("stamp"));
    parser.addOption(output);
    parser.addOption(page);
    parser.addOption(size);
    parser.addOption(dpi);
    parser.addOption(transparent);
    parser.addOption(engrave);
    parser.addOption(noMirror);
    parser.addOption(negative);
    parser.addOption(margin);
    // These options are added in a loop only to keep the list short; the order still sets their
    // order in the help.
    for (const QCommandLineOption *o : {&impression, &opacity, &relief, &shoulder, &depth, &surfaceBlack, &greyRange})
        parser.addOption(*o);
    parser.addOption(fit);
    parser.addOption(rules);
    // Each ring or centre text can be set either as plain text or from an RTF file. field points
    // to the SealDocument member to replace, so one loop handles all three.
    struct TextOption {
        QCommandLineOption plain;
        QCommandLineOption rtf;
        RichText SealDocument::*field;
    };
    const TextOption textOptions[] = {
        {{QStringLiteral("top"), QStringLiteral("Верхний текст кольца; строки разделяются \\n."),
          QStringLiteral("ТЕКСТ")},
         {QStringLiteral("rtf-top"), QStringLiteral("Верхний текст кольца из файла RTF."), QStringLiteral("ФАЙЛ")},
         &SealDocument::topText},
        {{QStringLiteral("bottom"), QStringLiteral("Нижний текст кольца; строки разделяются \\n."),
          QStringLiteral("ТЕКСТ")},
         {QStringLiteral("rtf-bottom"), QStringLiteral("Нижний текст кольца из файла RTF."), QStringLiteral("ФАЙЛ")},
         &SealDocument::bottomText},
        {{QStringLiteral("centre"), QStringLiteral("Текст в центре; строки разделяются \\n."), QStringLiteral("ТЕКСТ")},
         {QStringLiteral("rtf-centre"), QStringLiteral("Текст в центре из файла RTF."), QStringLiteral("ФАЙЛ")},
         &SealDocument::centreText},
    };
    // Both options of each text are registered before parsing, so --top and --rtf-top can be given
    // together.
    for (const TextOption &t : textOptions) {
        parser.addOption(t.plain);
        parser.addOption(t.rtf);
    }
    // The design file is optional: 0 or 1 positional arguments.
    if (const int rc = parseCommandLine(parser, args, renderCommand(), 0, 1); rc >= 0)
        return rc;
    if (!parser.isSet(output)) {
        err << "render: нужен файл для записи (-o ФАЙЛ" << knownExtensions() << ")" << Qt::endl;
        return 2;
    }
    const QString outPath = parser.value(output);
    // Unknown extensions, and .tif when TIFF is not available, are refused here before any option
    // is checked.
    const QByteArray format = formatFor(outPath);
    if (format.isEmpty()) {
        err << "render: по имени «" << outPath << "» не понять формат; допустимы " << knownExtensions() << Qt::endl;
        return 2;
    }
    // A folder or a device as the target is refused before anything is drawn.
    if (const QString problem = writableFileProblem(outPath); !problem.isEmpty()) {
        err << "render: " << writeFailure(outPath, problem) << Qt::endl;
        return 1;
    }
    // Combinations that mean nothing are refused rather than ignored.
    const bool vector = format == "pdf" || format == "svg" || format == "dxf";
    const bool engraving = parser.isSet(engrave);
    const bool reliefMapAsked = parser.isSet(relief);
    const bool transparentAsked = parser.isSet(transparent) || parser.isSet(impression);
    // Counting the flags as ints refuses any two of engrave, relief and transparent/impression
    // together.
    if (int(engraving) + int(reliefMapAsked) + int(transparentAsked) > 1) {
        err << "render: --engrave, --relief и --transparent (--impression) исключают друг друга" << Qt::endl;
        return 2;
    }
    // A relief map or an impression is always a PNG.
    if ((reliefMapAsked || parser.isSet(impression)) && format != "png") {
        err << "render: --" << (reliefMapAsked ? "relief" : "impression") << " пишет .png, а не ." << format
            << Qt::endl;
        return 2;
    }
    // Each sub-option pairs with whether its main option was given. For example, --depth without
    // --relief is refused, and so is --opacity without --impression.
    const std::pair<const QCommandLineOption *, bool> belongs[] = {{&opacity, parser.isSet(impression)},
                                                                   {&shoulder, reliefMapAsked},
                                                                   {&depth, reliefMapAsked},
                                                                   {&surfaceBlack, reliefMapAsked},
                                                                   {&greyRange, reliefMapAsked}};
    for (const auto &[o, allowed] : belongs) {
        if (!allowed && parser.isSet(*o)) {
            err << "render: --" << o->names().first() << " применяется только вместе с --"
                << (o == &opacity ? "impression" : "relief") << Qt::endl;
            return 2;
        }
    }
    // --size and --dpi both set the pixel side, so only one of them may be given.
    if (parser.isSet(size) && parser.isSet(dpi)) {
        err << "render: укажите либо --size, либо --dpi, но не оба" << Qt::endl;
        return 2;
    }
    if (vector && (parser.isSet(size) || parser.isSet(dpi))) {
        err << "render: ." << format << " — векторный рисунок в размер печати; --size и --dpi к нему не относятся"
            << Qt::endl;
        return 2;
    }
    VectorPage vectorPage = VectorPage::Stamp;
    // parseVectorPage runs even when --page is absent, on its default "stamp". The check that
    // --page suits the format comes next.
    if (!parseVectorPage(parser.value(page), &vectorPage)) {
        err << "render: --page бывает stamp (по оттиску) или field (по полю макета), а не «" << parser.value(page)
            << "»" << Qt::endl;
        return 2;
    }
    if (parser.isSet(page) && format != "pdf" && format != "svg") {
        err << "render: --page относится только к .pdf и .svg" << Qt::endl;
        return 2;
    }
    if (parser.isSet(transparent) && format != "png") {
        err << "render: для --transparent нужен файл .png; в ." << format << " нет прозрачности" << Qt::endl;
        return 2;
    }
    if (engraving && parser.isSet(transparent)) {
        err << "render: --engrave и --transparent исключают друг друга" << Qt::endl;
        return 2;
    }
    if (engraving && format != "png" && format != "bmp" && format != "tif") {
        err << "render: --engrave пишет .png, .bmp или .tif, а не ." << format << Qt::endl;
        return 2;
    }
    for (const QCommandLineOption *o : {&noMirror, &negative, &margin}) {
        // --no-mirror and --margin are also accepted with --relief; --negative only with
        // --engrave.
        if (!engraving && !(reliefMapAsked && o != &negative) && parser.isSet(*o)) {
            err << "render: --" << o->names().first() << " применяется только вместе с --engrave" << Qt::endl;
            return 2;
        }
    }
    if (parser.isSet(rules) && !parser.isSet(fit)) {
        err << "render: --rules применяется только вместе с --fit" << Qt::endl;
        return 2;
    }
    // Called even without --fit, so an unknown --rules name is reported before any drawing.
    // Without --rules it returns the last chosen set.
    const std::optional<CheckRules> fitRules = rulesFromOption(parser, QStringLiteral("render"));
    if (!fitRules)
        return 2;
    bool ok = false;
    double dpiValue = 0;
    if (parser.isSet(dpi)) {
        dpiValue = parser.value(dpi).toDouble(&ok);
        // Written as !(dpiValue > 0) so that a NaN also fails. The upper bound is the engraving
        // limit, the largest any output accepts here.
        if (!ok || !(dpiValue > 0) || dpiValue > MaxEngravingDpi) {
            err << "render: разрешение должно быть числом больше 0 и не больше " << MaxEngravingDpi << ", а не «"
                << parser.value(dpi) << "»" << Qt::endl;
            return 2;
        }
    }
    // An engraving is asked for by its resolution: 600 dpi unless told otherwise, as its help says.
    const bool byDpi = parser.isSet(dpi) || ((engraving || reliefMapAsked) && !parser.isSet(size));
    // For example, --engrave with neither option draws at 600 dpi.
    if ((engraving || reliefMapAsked) && !parser.isSet(dpi) && !parser.isSet(size))
        dpiValue = 600;
    int side = 0;
    if (!vector) {
        // When byDpi is set, the side stays 0 here and is worked out from the seal size once the
        // design is loaded.
        side = byDpi ? 0 : parser.value(size).toInt(&ok);
        const bool sideAllowed =
            engraving ? side >= MinOutputSide && side <= MaxEngravingSide : outputSideProblem(side).isEmpty();
        if (!byDpi && (!ok || !sideAllowed)) {
            if (engraving) {
                err << "render: сторона гравировки должна быть от " << MinOutputSide << " до " << MaxEngravingSide
                    << " точек, а не «" << parser.value(size) << "»" << Qt::endl;
                return 2;
            }
            // A size that is not a number is passed to outputSideProblem as 0, so the message
            // states the allowed range.
            err << "render: " << outputSideProblem(ok ? side : 0) << Qt::endl;
            return 2;
        }
    }
    // Without --margin, the default margin of EngravingOptions is used.
    double marginMm = EngravingOptions().marginMm;
    if (parser.isSet(margin)) {
        marginMm = parser.value(margin).toDouble(&ok);
        if (!ok || !(marginMm >= 0) || marginMm > MaxEngravingMarginMm) {
            err << "render: поле должно быть числом миллиметров от 0 до " << MaxEngravingMarginMm << ", а не «"
                << parser.value(margin) << "»" << Qt::endl;
            return 2;
        }
    }
    ImpressionInk impressionInk;
    // --opacity only has effect when --impression is set, as checked above. Its value must lie
    // between MinImpressionOpacity and 1.
    impressionInk.enabled = parser.isSet(impression);
    if (parser.isSet(opacity)) {
        impressionInk.opacity = parser.value(opacity).toDouble(&ok);
        if (!ok || !(impressionInk.opacity >= MinImpressionOpacity && impressionInk.opacity <= 1)) {
            err << "render: плотность оттиска должна быть числом от " << MinImpressionOpacity << " до 1, а не «"
                << parser.value(opacity) << "»" << Qt::endl;
            return 2;
        }
    }
    ReliefOptions reliefOptions;
    const std::pair<const QCommandLineOption *, double *> reliefNumbers[] = {{&shoulder, &reliefOptions.shoulderDeg},
                                                                             {&depth, &reliefOptions.depthMm}};
    // A shoulder or depth that is not a number becomes NaN instead of keeping its default, and
    // then goes to reliefOptionsProblem.
    for (const auto &[o, value] : reliefNumbers) {
        if (parser.isSet(*o)) {
            *value = parser.value(*o).toDouble(&ok);
            if (!ok)
                *value = qQNaN();
        }
    }
    reliefOptions.surfaceWhite = !parser.isSet(surfaceBlack);
    if (parser.isSet(greyRange)) {
        // --grey needs exactly two parts. For "0,255" the ends are trimmed and read as 0 and 255,
        // and anything else is refused.
        const QStringList ends = parser.value(greyRange).split(QLatin1Char(','));
        bool lowOk = false, highOk = false;
        if (ends.size() == 2) {
            reliefOptions.greyLow = ends[0].trimmed().toInt(&lowOk);
            reliefOptions.greyHigh = ends[1].trimmed().toInt(&highOk);
        }
        if (!lowOk || !highOk) {
            err << "render: --grey ждёт два целых через запятую, например 0,255, а не «" << parser.value(greyRange)
                << "»" << Qt::endl;
            return 2;
        }
    }
    // The options are checked every time but only matter for a relief map, the only case where the
    // relief sub-options can have been given.
    if (const QString problem = reliefOptionsProblem(reliefOptions); reliefMapAsked && !problem.isEmpty()) {
        err << "render: " << problem << Qt::endl;
        return 2;
    }

    SealDocument doc;
    // Without a design file the default SealDocument is drawn, with only the text options applied
    // to it.
    if (!parser.positionalArguments().isEmpty()) {
        if (!loadDesign(renderCommand(), parser.positionalArguments().first(), doc))
            return ExitFailure;
    }
    // Plain text is applied first, then RTF, so when both are given for one text the RTF wins.
    for (const TextOption &t : textOptions) {
        if (parser.isSet(t.plain)) {
            QString text = parser.value(t.plain);
            // The two characters backslash and n from the command line become a line break. For
            // example, "ООО\nРомашка" gives two lines.
            text.replace(QLatin1String("\\n"), QLatin1String("\n"));
            (doc.*t.field).setPlainText(text);
        }
        if (parser.isSet(t.rtf)) {
            const QString path = parser.value(t.rtf);
            QByteArray bytes;
            QString error;
            // The same limit as a text stored in a design file.
            if (!readWholeFile(path, MaxParameterBlobBytes, &bytes, &error)) {
                err << "render: " << readFailure(path, error) << Qt::endl;
                return 1;
            }
            // The RTF is read after the file size limit has passed. A file that cannot be read or
            // parsed ends with 1, as a file error does.
            std::optional<RichText> text = readRtf(bytes, &error);
            if (!text) {
                err << "render: «" << path << "» — не читаемый текст RTF: " << error << Qt::endl;
                return 1;
            }
            doc.*t.field = std::move(*text);
        }
    }

    // These checks come after the overrides, so they judge the design as it will be drawn.
    if (!outlineIsSet(doc)) {
        err << "render: в макете нет формы, рисовать нечего" << Qt::endl;
        return 1;
    }
    if (const QString problem = sealSizeProblem(doc.sealSizeMm); !problem.isEmpty()) {
        err << "render: " << problem << Qt::endl;
        return 1;
    }
    if (const QString problem = designTextProblem(doc); !problem.isEmpty()) {
        err << "render: " << problem << Qt::endl;
        return 1;
    }
    if (engraving) {
        // The engraving's own bound, seal and margins together; the file's resolution is the one asked.
        EngravingOptions asked;
        // A given --size becomes a resolution. For example, 2000 pixels on a 40 mm seal is 2000 ×
        // 25.4 / 40 = 1270 dpi. The size check then includes the margins.
        asked.dpi = side == 0 ? dpiValue : side * 25.4 / doc.sealSizeMm;
        asked.marginMm = marginMm;
        if (const QString problem = engravingSizeProblem(doc.sealSizeMm, asked); !problem.isEmpty()) {
            err << "render: " << problem << Qt::endl;
            return 2;
        }
        // The engraving's resolution is kept, and is used again below as options.engraving.dpi.
        dpiValue = asked.dpi;
    } else if (!vector && side == 0) {
        // A raster asked for by --dpi gets its side only now, once the seal size is known. It is
        // then checked against the allowed range.
        side = pixelsAtDpi(doc.sealSizeMm, dpiValue);
        if (const QString problem = outputDpiProblem(doc.sealSizeMm, dpiValue); !problem.isEmpty()) {
            err << "render: " << problem << Qt::endl;
            return 2;
        }
    }
    // The picture is drawn even when the fit falls short, so it can be looked at; the exit code
    // says it is not fit to make.
    bool fitFailed = false;
    if (parser.isSet(fit)) {
        // err buffers its text while printFitReport writes straight to stderr, so flushing first
        // keeps the messages in order.
        err.flush();
        // The fit changes doc, and the picture below is drawn from the fitted design.
        const FitReport report = fitDesignToRules(doc, *fitRules);
        printFitReport(QStringLiteral("render"), report, *fitRules, false);
        fitFailed = !report.passed;
    }

    QByteArray exported;
    QString error;
    // Every output other than a plain raster picture is produced in memory here, before the target
    // is opened.
    const bool exporting = vector || engraving || transparentAsked || reliefMapAsked;
    if (exporting) {
        ExportOptions options;
        options.pixels = side;
        options.page = vectorPage;
        if (vector)
            options.format = format == "pdf"   ? ExportFormat::Pdf
                             : format == "svg" ? ExportFormat::Svg
                                               : ExportFormat::Dxf;
        else if (transparentAsked)
            options.format = ExportFormat::TransparentPng;
        else if (reliefMapAsked)
            options.format = ExportFormat::ReliefPng;
        else
            options.format = format == "bmp"   ? ExportFormat::EngravingBmp
                             : format == "tif" ? ExportFormat::EngravingTiff
                                               : ExportFormat::EngravingPng;
        // Engravings, and relief maps asked for by resolution, use that dpi. Other outputs convert
        // their pixel side into a resolution.
        options.engraving.dpi = engraving || (reliefMapAsked && byDpi) ? dpiValue : side * 25.4 / doc.sealSizeMm;
        options.engraving.mirror = !parser.isSet(noMirror);
        options.engraving.negative = parser.isSet(negative);
        options.engraving.marginMm = marginMm;
        options.impression = impressionInk;
        options.relief = reliefOptions;
        // The options are checked as a whole before exporting, and a refusal counts as a usage
        // error (2).
        if (!checkExportOptions(doc, QImage(), options, &error)) {
            err << "render: " << error << Qt::endl;
            return 2;
        }
        // An empty result counts as a failure, with a stock message when exportSeal gives no
        // reason.
        exported = exportSeal(doc, QImage(), options, &error);
        if (exported.isEmpty()) {
            err << "render: " << (error.isEmpty() ? QStringLiteral("нечего записать") : error) << Qt::endl;
            return 1;
        }
    }

    // Written through a temporary file that replaces the target only when complete; a full disk
    // or a target that is not a regular file is reported with the system's reason.
    const auto writeTo = [&](QIODevice &file) {
        if (exporting)
            return file.write(exported) == exported.size();
        // Not filled first: the render clears it to white itself.
        QImage picture = largePicture(side, side, QImage::Format_RGB32);
        preview(doc, picture, true);
        // Our own writers, as picture export uses: BMP streamed to the file, PNG with a palette;
        // TIFF through Qt. Every file says how large the seal is.
        setTrueSize(picture, doc.sealSizeMm);
        const int32_t perMetre = dotsPerMetre(side, doc.sealSizeMm);
        if (format == "bmp")
            return writeBmp(picture, file, perMetre, perMetre);
        if (format == "jpg") {
            const QByteArray bytes = writeJpeg(picture, SealJpegQuality, jfifDensity(side, doc.sealSizeMm));
            return file.write(bytes) == bytes.size();
        }
        if (format == "tif")
            return picture.save(&file, "TIFF");
        // Any format not handled above can only be png here, because formatFor allowed nothing
        // else.
        return writePng(std::move(picture), file);
    };
    const bool written = saveWholeFile(outPath, writeTo, &error);
    if (!written) {
        err << "render: " << writeFailure(outPath, error) << Qt::endl;
        return 1;
    }
    // The file is written even when the fit fell short, but the exit code is then 1.
    return fitFailed ? 1 : 0;
}

const Command &renderCommand()
{
    // A function-local static, built on first use, so runRender and main share the same Command.
    static const Command command{
        "render",
        "Нарисовать печать по макету в растровый или векторный файл (.png, .bmp, .jpg, .pdf, .svg, .dxf, .tif).",
        runRender};
    return command;
}

} // namespace velunor::cli
