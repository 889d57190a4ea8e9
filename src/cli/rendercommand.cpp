#include "cli/rendercommand.h"

#include "cli/command.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "output/bmpwriter.h"
#include "output/jpegwriter.h"
#include "output/pngwriter.h"
#include "render/preview.h"
#include "text/rtfcodec.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace velunor::cli {

namespace {

constexpr int MinSize = 16;
constexpr int MaxSize = 20000;

QByteArray formatFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "png";
    if (suffix == QLatin1String("bmp"))
        return "bmp";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpg";
    return {};
}

} // namespace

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
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Picture to write: .png, .bmp or .jpg."), QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Side of the picture in pixels (default 1000)."),
                                  QStringLiteral("N"), QStringLiteral("1000"));
    parser.addOption(output);
    parser.addOption(size);
    struct TextOption {
        QCommandLineOption plain;
        QCommandLineOption rtf;
        RichText SealDocument::*field;
    };
    const TextOption textOptions[] = {
        {{QStringLiteral("top"), QStringLiteral("Top ring text; lines separated by \\n."), QStringLiteral("text")},
         {QStringLiteral("rtf-top"), QStringLiteral("Top ring text from an RTF file."), QStringLiteral("file")},
         &SealDocument::topText},
        {{QStringLiteral("bottom"), QStringLiteral("Bottom ring text; lines separated by \\n."), QStringLiteral("text")},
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
        err << parser.errorText() << Qt::endl;
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    if (!parser.isSet(output)) {
        err << "render: an output file is required (-o FILE.png|.bmp|.jpg)" << Qt::endl;
        return 2;
    }
    bool ok = false;
    const int side = parser.value(size).toInt(&ok);
    if (!ok || side < MinSize || side > MaxSize) {
        err << "render: the size must be a whole number from " << MinSize << " to " << MaxSize << ", not '"
            << parser.value(size) << "'" << Qt::endl;
        return 2;
    }
    const QString outPath = parser.value(output);
    const QByteArray format = formatFor(outPath);
    if (format.isEmpty()) {
        err << "render: cannot tell the picture format of '" << outPath << "'; use .png, .bmp or .jpg" << Qt::endl;
        return 2;
    }
    if (parser.positionalArguments().size() > 1) {
        err << "render: give at most one design file" << Qt::endl;
        return 2;
    }

    SealDocument doc;
    if (!parser.positionalArguments().isEmpty()) {
        QString error;
        if (!loadParameterFile(parser.positionalArguments().first(), doc, &error)) {
            err << "render: " << error << Qt::endl;
            return 1;
        }
    }
    for (const TextOption &t : textOptions) {
        if (parser.isSet(t.plain)) {
            QString text = parser.value(t.plain);
            text.replace(QLatin1String("\\n"), QLatin1String("\n"));
            (doc.*t.field).setPlainText(text);
        }
        if (parser.isSet(t.rtf)) {
            const QString path = parser.value(t.rtf);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                err << "render: cannot read '" << path << "': " << file.errorString() << Qt::endl;
                return 1;
            }
            QString error;
            std::optional<RichText> text = readRtf(file.readAll(), &error);
            if (!text) {
                err << "render: '" << path << "' is not readable rich text: " << error << Qt::endl;
                return 1;
            }
            doc.*t.field = std::move(*text);
        }
    }

    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    preview(doc, picture, true);

    // Our own writers, as picture export uses: BMP streamed to the file, PNG with a palette.
    QSaveFile file(outPath);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && format == "bmp") {
        written = writeBmp(picture, file);
    } else if (written && format == "jpg") {
        const QByteArray bytes = writeJpeg(picture, 90);
        written = file.write(bytes) == bytes.size();
    } else if (written) {
        written = writePng(picture, file);
    }
    written = written && file.commit();
    if (!written) {
        err << "render: cannot write '" << outPath << "': " << file.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}

const Command &renderCommand()
{
    static const Command command{"render", "Render a seal design to a picture (.png, .bmp or .jpg).", runRender};
    return command;
}

} // namespace velunor::cli
