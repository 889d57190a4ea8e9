#include "cli/rendercommand.h"

#include "check/checkrules.h"
#include "cli/command.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "document/textbounds.h"
#include "document/wholefile.h"
#include "fit/textfit.h"
#include "output/bmpwriter.h"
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

QByteArray formatFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("pdf") ||
        suffix == QLatin1String("svg"))
        return suffix.toLatin1();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpg";
    if ((suffix == QLatin1String("tif") || suffix == QLatin1String("tiff")) && tiffAvailable())
        return "tif";
    return {};
}

QString knownExtensions()
{
    return tiffAvailable() ? QStringLiteral(".png, .bmp, .jpg, .pdf, .svg, .tif")
                           : QStringLiteral(".png, .bmp, .jpg, .pdf, .svg");
}

} // namespace

const Command &renderCommand();

int runRender(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a seal design to a picture."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("design"),
                                 QStringLiteral("Design file (.v80); the new-seal design when omitted."),
                                 QStringLiteral("[design.v80]"));
    // Whether TIFF can be written is only known by loading Qt's TIFF plugin and the libraries
    // behind it (about 6 ms of a render): the option's text names the formats only for the help.
    const bool helpShown = std::any_of(args.cbegin(), args.cend(), [](const QString &arg) {
        return arg == QLatin1String("-h") || arg == QLatin1String("--help");
    });
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("File to write; its extension gives the format: ") +
                                        (helpShown ? knownExtensions() : QString()) + QStringLiteral("."),
                                    QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Side of the picture in pixels, %1 to %2 (default 1000); memory and "
                                                 "time grow with its square (about 140 MB and a few seconds at %2).")
                                      .arg(MinOutputSide)
                                      .arg(MaxOutputSide),
                                  QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption fit(QStringLiteral("fit"),
                                 QStringLiteral("Narrow each ring line's characters until its texts fit, and size the "
                                                "centre text to the free centre (as \"Вписать\" does)."));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("Resolution instead of --size: side = round(seal size / 25.4 × N), "
                                                "within the same %1 to %2 pixels.")
                                     .arg(MinOutputSide)
                                     .arg(MaxOutputSide),
                                 QStringLiteral("N"));
    const QCommandLineOption transparent(QStringLiteral("transparent"),
                                         QStringLiteral("PNG only: paper transparent, ink opaque (colour to alpha)."));
    const QCommandLineOption engrave(QStringLiteral("engrave"),
                                     QStringLiteral("Engraving raster (.png, .bmp, .tif): 1 bit per pixel, mirrored, "
                                                    "600 dpi unless --dpi or --size says otherwise."));
    const QCommandLineOption noMirror(QStringLiteral("no-mirror"), QStringLiteral("With --engrave: do not mirror."));
    const QCommandLineOption negative(QStringLiteral("negative"),
                                      QStringLiteral("With --engrave: invert the picture."));
    const QCommandLineOption margin(QStringLiteral("margin"),
                                    QStringLiteral("With --engrave: white margin round the seal in mm (default 0.5)."),
                                    QStringLiteral("MM"));
    parser.addOption(output);
    parser.addOption(size);
    parser.addOption(dpi);
    parser.addOption(transparent);
    parser.addOption(engrave);
    parser.addOption(noMirror);
    parser.addOption(negative);
    parser.addOption(margin);
    parser.addOption(fit);
    struct TextOption {
        QCommandLineOption plain;
        QCommandLineOption rtf;
        RichText SealDocument::*field;
    };
    const TextOption textOptions[] = {
        {{QStringLiteral("top"), QStringLiteral("Top ring text; lines separated by \\n."), QStringLiteral("text")},
         {QStringLiteral("rtf-top"), QStringLiteral("Top ring text from an RTF file."), QStringLiteral("file")},
         &SealDocument::topText},
        {{QStringLiteral("bottom"), QStringLiteral("Bottom ring text; lines separated by \\n."),
          QStringLiteral("text")},
         {QStringLiteral("rtf-bottom"), QStringLiteral("Bottom ring text from an RTF file."), QStringLiteral("file")},
         &SealDocument::bottomText},
        {{QStringLiteral("centre"), QStringLiteral("Centre text; lines separated by \\n."), QStringLiteral("text")},
         {QStringLiteral("rtf-centre"), QStringLiteral("Centre text from an RTF file."), QStringLiteral("file")},
         &SealDocument::centreText},
    };
    for (const TextOption &t : textOptions) {
        parser.addOption(t.plain);
        parser.addOption(t.rtf);
    }
    if (!parser.parse(args)) {
        err << "render: " << parseError(parser) << Qt::endl;
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    if (!parser.isSet(output)) {
        err << "render: нужен файл для записи (-o ФАЙЛ" << knownExtensions() << ")" << Qt::endl;
        return 2;
    }
    const QString outPath = parser.value(output);
    const QByteArray format = formatFor(outPath);
    if (format.isEmpty()) {
        err << "render: по имени «" << outPath << "» не понять формат; допустимы " << knownExtensions() << Qt::endl;
        return 2;
    }
    if (parser.positionalArguments().size() > 1) {
        err << "render: укажите не больше одного файла макета" << Qt::endl;
        return 2;
    }
    // A folder or a device as the target is refused before anything is drawn.
    if (const QString problem = writableFileProblem(outPath); !problem.isEmpty()) {
        err << "render: " << writeFailure(outPath, problem) << Qt::endl;
        return 1;
    }
    // Combinations that mean nothing are refused rather than ignored.
    const bool vector = format == "pdf" || format == "svg";
    const bool engraving = parser.isSet(engrave);
    if (parser.isSet(size) && parser.isSet(dpi)) {
        err << "render: укажите либо --size, либо --dpi, но не оба" << Qt::endl;
        return 2;
    }
    if (vector && (parser.isSet(size) || parser.isSet(dpi))) {
        err << "render: ." << format << " — векторный рисунок в размер печати; --size и --dpi к нему не относятся"
            << Qt::endl;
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
        if (!engraving && parser.isSet(*o)) {
            err << "render: --" << o->names().first() << " применяется только вместе с --engrave" << Qt::endl;
            return 2;
        }
    }
    bool ok = false;
    double dpiValue = 0;
    if (parser.isSet(dpi)) {
        dpiValue = parser.value(dpi).toDouble(&ok);
        if (!ok || !(dpiValue > 0) || dpiValue > MaxEngravingDpi) {
            err << "render: разрешение должно быть числом больше 0 и не больше " << MaxEngravingDpi << ", а не «"
                << parser.value(dpi) << "»" << Qt::endl;
            return 2;
        }
    }
    // An engraving is asked for by its resolution: 600 dpi unless told otherwise, as its help says.
    const bool byDpi = parser.isSet(dpi) || (engraving && !parser.isSet(size));
    if (engraving && !parser.isSet(dpi) && !parser.isSet(size))
        dpiValue = 600;
    int side = 0;
    if (!vector) {
        side = byDpi ? 0 : parser.value(size).toInt(&ok);
        if (!byDpi && (!ok || !outputSideProblem(side).isEmpty())) {
            err << "render: " << outputSideProblem(ok ? side : 0) << Qt::endl;
            return 2;
        }
    }
    double marginMm = EngravingOptions().marginMm;
    if (parser.isSet(margin)) {
        marginMm = parser.value(margin).toDouble(&ok);
        if (!ok || !(marginMm >= 0) || marginMm > MaxEngravingMarginMm) {
            err << "render: поле должно быть числом миллиметров от 0 до " << MaxEngravingMarginMm << ", а не «"
                << parser.value(margin) << "»" << Qt::endl;
            return 2;
        }
    }

    SealDocument doc;
    if (!parser.positionalArguments().isEmpty()) {
        if (!loadDesign(renderCommand(), parser.positionalArguments().first(), doc))
            return ExitFailure;
    }
    for (const TextOption &t : textOptions) {
        if (parser.isSet(t.plain)) {
            QString text = parser.value(t.plain);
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
            std::optional<RichText> text = readRtf(bytes, &error);
            if (!text) {
                err << "render: «" << path << "» — не читаемый текст RTF: " << error << Qt::endl;
                return 1;
            }
            doc.*t.field = std::move(*text);
        }
    }

    if (parser.isSet(fit)) {
        for (int n : fitAllText(doc, rubberRules().gapMm)) {
            err << (n == 0 ? QStringLiteral("render: текст центра не вписывается даже при наименьшем размере")
                           : QStringLiteral("render: строка %1 не вписывается даже при ширине символов %2 %")
                                 .arg(n)
                                 .arg(MinFitWidthPercent))
                << Qt::endl;
        }
    }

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
    if (!vector && side == 0) {
        side = pixelsAtDpi(doc.sealSizeMm, dpiValue);
        if (const QString problem = outputDpiProblem(doc.sealSizeMm, dpiValue); !problem.isEmpty()) {
            err << "render: " << problem << Qt::endl;
            return 2;
        }
    }

    QByteArray exported;
    QString error;
    const bool exporting = vector || engraving || parser.isSet(transparent);
    if (exporting) {
        ExportOptions options;
        options.pixels = side;
        if (vector)
            options.format = format == "pdf" ? ExportFormat::Pdf : ExportFormat::Svg;
        else if (parser.isSet(transparent))
            options.format = ExportFormat::TransparentPng;
        else
            options.format = format == "bmp"   ? ExportFormat::EngravingBmp
                             : format == "tif" ? ExportFormat::EngravingTiff
                                               : ExportFormat::EngravingPng;
        options.engraving.dpi = side * 25.4 / doc.sealSizeMm;
        options.engraving.mirror = !parser.isSet(noMirror);
        options.engraving.negative = parser.isSet(negative);
        options.engraving.marginMm = marginMm;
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
            const QByteArray bytes = writeJpeg(picture, 90, jfifDensity(side, doc.sealSizeMm));
            return file.write(bytes) == bytes.size();
        }
        if (format == "tif")
            return picture.save(&file, "TIFF");
        return writePng(std::move(picture), file);
    };
    const bool written = saveWholeFile(outPath, writeTo, &error);
    if (!written) {
        err << "render: " << writeFailure(outPath, error) << Qt::endl;
        return 1;
    }
    return 0;
}

const Command &renderCommand()
{
    static const Command command{
        "render", "Render a seal design to a picture or vector file (.png, .bmp, .jpg, .pdf, .svg).", runRender};
    return command;
}

} // namespace velunor::cli
