#include "text/declaredfaces.h"

#include <QFile>
#include <QStandardPaths>
#include <array>

#ifdef VELUNOR_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace velunor {

namespace {

struct DeclaredFamily {
    const char *family;
    const char *folder;                  // relative to a data folder
    std::array<const char *, 4> files{}; // the family's files there
};

// The families the seal's twins and stand-ins come from (sealfonts.cpp): Arial, Times New Roman
// and Courier New draw with Liberation 1.07, the templates with DejaVu Sans, missing symbols with
// Symbola.
constexpr std::array DeclaredFamilies = {
    DeclaredFamily{"Liberation Sans",
                   "fonts/truetype/liberation/",
                   {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                    "LiberationSans-BoldItalic.ttf"}},
    DeclaredFamily{"Liberation Serif",
                   "fonts/truetype/liberation/",
                   {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
                    "LiberationSerif-BoldItalic.ttf"}},
    DeclaredFamily{"Liberation Mono",
                   "fonts/truetype/liberation/",
                   {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
                    "LiberationMono-BoldItalic.ttf"}},
    DeclaredFamily{"DejaVu Sans", "fonts/truetype/dejavu/", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}},
    DeclaredFamily{"Symbola", "fonts/truetype/ancient-scripts/", {"Symbola_hint.ttf"}},
};

} // namespace

QStringList preferDeclaredFaces()
{
#ifdef VELUNOR_HAVE_FONTCONFIG
    static bool done = false;
    if (done)
        return {};
    done = true;
    // A declared face is told by its family, style and version, not by its path: the same file
    // may be reached through a link (the tests' own configurations) or another folder. Accepting
    // a face protects it from the rejection of its family's other faces; the family's styles the
    // declared package lacks (DejaVu Sans Oblique of fonts-dejavu-extra) are drawn slanted from
    // its upright face, as on a machine with the declared packages only.
    QString accepted, rejected;
    QStringList kept;
    for (const DeclaredFamily &d : DeclaredFamilies) {
        QStringList faces; // accept patterns, one a file
        for (const char *file : d.files) {
            if (!file)
                continue;
            const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                        QLatin1String(d.folder) + QLatin1String(file));
            if (path.isEmpty())
                continue;
            int count = 0;
            FcPattern *face = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(QFile::encodeName(path).constData()), 0,
                                              nullptr, &count);
            if (!face)
                continue;
            int version = 0;
            FcChar8 *style = nullptr;
            if (FcPatternGetInteger(face, FC_FONTVERSION, 0, &version) == FcResultMatch &&
                FcPatternGetString(face, FC_STYLE, 0, &style) == FcResultMatch)
                faces << QStringLiteral("<pattern><patelt name=\"family\"><string>%1</string></patelt>"
                                        "<patelt name=\"style\"><string>%2</string></patelt>"
                                        "<patelt name=\"fontversion\"><int>%3</int></patelt></pattern>")
                             .arg(QLatin1String(d.family),
                                  QString::fromUtf8(reinterpret_cast<const char *>(style)).toHtmlEscaped())
                             .arg(version);
            FcPatternDestroy(face);
        }
        if (faces.isEmpty())
            continue;
        kept << QLatin1String(d.family);
        accepted += faces.join(QString());
        rejected += QStringLiteral("<pattern><patelt name=\"family\"><string>%1</string></patelt></pattern>")
                        .arg(QLatin1String(d.family));
    }
    if (kept.isEmpty())
        return {};
    // The system's configuration (or FONTCONFIG_FILE's) with these rules added, made current
    // before the font database is first read.
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return {};
    const QByteArray rules = QStringLiteral("<?xml version=\"1.0\"?><fontconfig><selectfont><acceptfont>%1</acceptfont>"
                                            "<rejectfont>%2</rejectfont></selectfont></fontconfig>")
                                 .arg(accepted, rejected)
                                 .toUtf8();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules.constData()), FcTrue) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return {};
    }
    // The current configuration holds its own reference now.
    FcConfigDestroy(config);
    return kept;
#else
    return {};
#endif
}

} // namespace velunor
