// Which face draws a design's text does not depend on what else the machine has installed: the
// declared packages' faces draw whatever other packages bring under the same names, and a real
// face of the name the design asks for wins over its twin.
#include "document/parameterfile.h"
#include "document/sealdocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the command-line tool with FONTCONFIG_FILE set to fontconfig.
ToolRun runWithFonts(const QString &fontconfig, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfig);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELUNOR_CLI_PATH), args);
    ToolRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Ring lines in the faces designs name most, in every style, and the templates' face.
SealDocument manyFaces()
{
    SealDocument doc;
    doc.topText.clear();
    const QStringList faces = {QStringLiteral("Arial"),       QStringLiteral("Times New Roman"),
                               QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans"),
                               QStringLiteral("Symbol"),      QStringLiteral("Wingdings")};
    for (int i = 0; i < faces.size(); ++i) {
        for (int style = 0; style < 4; ++style) {
            CharStyle s;
            s.fontName = faces[i];
            s.bold = style & 1;
            s.italic = style & 2;
            s.pointSize = 12;
            doc.topText.append(QStringLiteral("Ag ЖЩ 0%1 "), s);
        }
        doc.topText.append(i + 1 < faces.size() ? QStringLiteral("\n") : QString(), CharStyle());
    }
    CharStyle webdings;
    webdings.fontName = QStringLiteral("Webdings");
    doc.bottomText.clear();
    doc.bottomText.append(QStringLiteral("abcdefgh"), webdings);
    doc.centreText.setPlainText(QStringLiteral("ОГРН 1027700132195"));
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    return doc;
}

class FontChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        declared = qEnvironmentVariable("FONTCONFIG_FILE");
#ifdef VELUNOR_CROWDED_FONTCONFIG
        crowded = QStringLiteral(VELUNOR_CROWDED_FONTCONFIG);
#endif
        // Without the other packages' faces there is nothing to tell apart.
        const QDir crowdedFonts(QFileInfo(crowded).dir().filePath(QStringLiteral("fonts")));
        if (declared.isEmpty() || crowded.isEmpty() ||
            !crowdedFonts.exists(QStringLiteral("fonts-liberation2--LiberationSans-Regular.ttf")) ||
            !crowdedFonts.exists(QStringLiteral("fonts-urw-base35--StandardSymbolsPS.otf")))
            GTEST_SKIP() << "fonts-liberation2 and fonts-urw-base35 are needed (scripts/install-deps)";
        ASSERT_TRUE(dir.isValid());
    }

    QString write(const SealDocument &doc, const QString &name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(saveParameterFile(doc, path));
        return path;
    }

    QImage render(const QString &fontconfig, const QString &design, const QString &name)
    {
        const QString out = dir.filePath(name);
        const ToolRun r = runWithFonts(fontconfig, {QStringLiteral("render"), design, QStringLiteral("-o"), out,
                                                    QStringLiteral("--size"), QStringLiteral("800")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }

    QStringList substitutions(const QString &fontconfig, const QString &design)
    {
        const ToolRun r = runWithFonts(fontconfig, {QStringLiteral("check"), design, QStringLiteral("--json")});
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.err.toStdString();
        const QJsonArray found =
            QJsonDocument::fromJson(r.out).object().value(QStringLiteral("fontSubstitutions")).toArray();
        QStringList list;
        for (const QJsonValue &v : found)
            list << v.toString();
        return list;
    }

    // The crowded configuration plus a folder holding a face that calls itself Arial (DejaVu
    // Serif renamed as fontconfig reads it), as a machine with the real face has it.
    QString withRealArial()
    {
        const QString face = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("fonts/truetype/dejavu/DejaVuSerif.ttf"));
        if (face.isEmpty())
            return {};
        const QString fonts = dir.filePath(QStringLiteral("arial"));
        QDir().mkpath(fonts);
        const QString link = fonts + QStringLiteral("/arial.ttf");
        if (!QFile::copy(face, link))
            return {};
        QFile conf(dir.filePath(QStringLiteral("arial.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return {};
        conf.write(
            QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                           "<fontconfig>\n  <include>%1</include>\n  <dir>%2</dir>\n"
                           "  <cachedir>%3</cachedir>\n"
                           "  <match target=\"scan\"><test name=\"file\"><string>%4</string></test>"
                           "<edit name=\"family\" mode=\"assign_replace\"><string>Arial</string></edit></match>\n"
                           "</fontconfig>\n")
                .arg(crowded, fonts, dir.filePath(QStringLiteral("arial-cache")), link)
                .toUtf8());
        return conf.fileName();
    }

    QString declared;
    QString crowded;
    QTemporaryDir dir;
};

// Liberation Sans 2 shares the family name of the declared Liberation 1.07 with other letter
// shapes, and fontconfig would send Symbol to Standard Symbols PS: neither may change a pixel.
TEST_F(FontChoice, OtherPackagesFacesOfTheSameNamesChangeNoPixel)
{
    const QString design = write(manyFaces(), QStringLiteral("faces.v80"));
    const QImage own = render(declared, design, QStringLiteral("declared.png"));
    const QImage crowdedPicture = render(crowded, design, QStringLiteral("crowded.png"));
    ASSERT_FALSE(own.isNull());
    EXPECT_TRUE(own == crowdedPicture);
    EXPECT_EQ(substitutions(declared, design), substitutions(crowded, design));
}

TEST_F(FontChoice, RealFaceWinsOverItsTwinAndIsNotReportedAsSubstituted)
{
    SealDocument doc;
    doc.topText.setPlainText(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ"));
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    ASSERT_EQ(doc.topText.lineChars(0).front().fontName, QStringLiteral("Arial"));
    const QString design = write(doc, QStringLiteral("arial.v80"));
    const QString realArial = withRealArial();
    ASSERT_FALSE(realArial.isEmpty());

    EXPECT_TRUE(substitutions(crowded, design).contains(QStringLiteral("Arial → Liberation Sans")));
    EXPECT_TRUE(substitutions(realArial, design).isEmpty());
    EXPECT_FALSE(render(crowded, design, QStringLiteral("twin.png")) ==
                 render(realArial, design, QStringLiteral("real.png")));
}

} // namespace
