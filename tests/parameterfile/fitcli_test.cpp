// velunor-cli fit and render --fit: the fitted design is written, and a fit that falls short says
// so and exits 1; bad rule names change nothing.
#include "clirun.h"
#include "document/parameterfile.h"
#include "document/sealdocument.h"
#include "text/richtext.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// A 40 mm seal with one ring of bold text and nothing else.
QString ringDesign(const QString &folder, const QString &name, const QString &top)
{
    SealDocument doc;
    doc.pictureEnabled.fill(0);
    CharStyle style;
    style.fontName = QStringLiteral("DejaVu Sans");
    style.pointSize = 14;
    style.bold = true;
    doc.topText.clear(style);
    doc.topText.append(top, style);
    doc.bottomText.clear(style);
    doc.bottomText.append(QStringLiteral("г. ВОЛОГДА"), style);
    doc.centreText.clear();
    const QString path = QDir(folder).filePath(name);
    QString error;
    EXPECT_TRUE(saveParameterFile(doc, path, &error)) << error.toStdString();
    return path;
}

} // namespace

TEST(FitCli, FittedDesignIsWrittenAndPassesTheCheck)
{
    QTemporaryDir dir;
    const QString design = ringDesign(dir.path(), QStringLiteral("long.v80"),
                                      QStringLiteral("АКЦИОНЕРНОЕ ОБЩЕСТВО СТРОИТЕЛЬНАЯ КОМПАНИЯ СЕВЕР"));
    const QString fitted = QDir(dir.path()).filePath(QStringLiteral("fitted.v80"));
    const CliRun fit = runCli({QStringLiteral("fit"), design, QStringLiteral("-o"), fitted, QStringLiteral("--rules"),
                               QStringLiteral("polymer")});
    ASSERT_EQ(fit.exitCode, 0) << fit.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(fit.out).contains(QStringLiteral("ширина символов 100 → "))) << fit.out.constData();

    SealDocument doc;
    QString error;
    ASSERT_TRUE(loadParameterFile(fitted, doc, &error)) << error.toStdString();
    EXPECT_LT(doc.ringLine(1).charWidthPercent, 100);
    const CliRun check =
        runCli({QStringLiteral("check"), fitted, QStringLiteral("--rules"), QStringLiteral("polymer")});
    EXPECT_EQ(check.exitCode, 0) << check.out.constData();
}

TEST(FitCli, FitThatFallsShortSaysSoAndExitsOne)
{
    QTemporaryDir dir;
    const QString design = ringDesign(dir.path(), QStringLiteral("far.v80"),
                                      QStringLiteral("АКЦИОНЕРНОЕ ОБЩЕСТВО СТРОИТЕЛЬНАЯ КОМПАНИЯ СЕВЕР ").repeated(4));
    const QString fitted = QDir(dir.path()).filePath(QStringLiteral("fitted.v80"));
    const CliRun fit = runCli({QStringLiteral("fit"), design, QStringLiteral("-o"), fitted});
    EXPECT_EQ(fit.exitCode, 1) << fit.err.toStdString();
    EXPECT_TRUE(fit.err.contains(QStringLiteral("fit: Строка 1 не вписывается"))) << fit.err.toStdString();
    EXPECT_TRUE(fit.err.contains(QStringLiteral("сократите текст примерно на"))) << fit.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fitted)) << "the best fit found is written";

    // render --fit draws the best fit too, and its exit code says the seal is not fit to make.
    const QString picture = QDir(dir.path()).filePath(QStringLiteral("far.png"));
    const CliRun render = runCli({QStringLiteral("render"), design, QStringLiteral("-o"), picture,
                                  QStringLiteral("--fit"), QStringLiteral("--size"), QStringLiteral("300")});
    EXPECT_EQ(render.exitCode, 1) << render.err.toStdString();
    EXPECT_TRUE(render.err.contains(QStringLiteral("render: Строка 1 не вписывается"))) << render.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(picture));
}

TEST(FitCli, UnknownRulesChangeNothing)
{
    QTemporaryDir dir;
    const QString design = ringDesign(dir.path(), QStringLiteral("d.v80"), QStringLiteral("ЗАРЯ"));
    const QString fitted = QDir(dir.path()).filePath(QStringLiteral("fitted.v80"));
    for (const QStringList &args : {QStringList{QStringLiteral("fit"), design, QStringLiteral("-o"), fitted,
                                                QStringLiteral("--rules"), QStringLiteral("steel")},
                                    QStringList{QStringLiteral("fit"), design}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(fitted));
    }
}
