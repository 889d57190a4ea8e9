#include "cli/rendercommand.h"

#include "cli/command.h"

#include "document/sealdocument.h"
#include "render/preview.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>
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
    if (!parser.positionalArguments().isEmpty()) {
        err << "render: reading design files is not available yet" << Qt::endl;
        return 2;
    }

    SealDocument doc;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    preview(doc, picture, true);

    QImageWriter writer(outPath, format);
    if (format == "jpg")
        writer.setQuality(90);
    if (!writer.write(picture)) {
        err << "render: cannot write '" << outPath << "': " << writer.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace velunor::cli

namespace velunor::cli {

const Command &renderCommand()
{
    static const Command command{"render", "Render a design to a PNG, BMP or JPEG picture.", runRender};
    return command;
}

} // namespace velunor::cli
