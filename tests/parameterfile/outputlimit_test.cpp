// One bound on the size of the pictures written, the same for `render`, `batch` and the export:
// a request beyond it is refused before any work with the resolutions this seal allows, never
// drawn smaller than asked.
#include "clirun.h"
#include "document/parameterfile.h"
#include "output/engravingbands.h"
#include "output/outputsize.h"
#include "output/sealexport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

TEST(OutputLimit, TheBoundAndTheResolutionsItLeavesASeal)
{
    struct Case {
        double sizeMm, dpi;
        bool allowed;
    };
    // A 40 mm seal: 9.84 dpi rounds to 15 pixels, 10 to 16; 3810 dpi gives 6000, 3811 gives 6002.
    for (const Case c : {Case{40, 10, true}, Case{40, 9, false}, Case{40, 3810, true}, Case{40, 3811, false},
                         Case{62, 2400, true}, Case{1000, 153, false}}) {
        SCOPED_TRACE(testing::Message() << c.sizeMm << " mm at " << c.dpi << " dpi");
        const QString problem = outputDpiProblem(c.sizeMm, c.dpi);
        EXPECT_EQ(problem.isEmpty(), c.allowed) << problem.toStdString();
    }
    EXPECT_TRUE(outputDpiProblem(40, 4800).contains(QStringLiteral("для этой печати — от 10 до 3810 dpi")))
        << outputDpiProblem(40, 4800).toStdString();
    EXPECT_TRUE(outputDpiProblem(1000, 600).contains(QStringLiteral("от 1 до 152 dpi")));
    for (const int side : {MinOutputSide - 1, MaxOutputSide + 1})
        EXPECT_FALSE(outputSideProblem(side).isEmpty()) << side;
    for (const int side : {MinOutputSide, MaxOutputSide})
        EXPECT_TRUE(outputSideProblem(side).isEmpty()) << side;
}

TEST(OutputLimit, EveryCommandRefusesAPictureBeyondTheBoundBeforeWriting)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("seal.v80"));
    ASSERT_TRUE(writeBytes(design, writeParameters(SealDocument())));
    const QString table = dir.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(writeBytes(table, "file,centre\na,X\nb,Y\n"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const double sizeMm = SealDocument().sealSizeMm;
    const QString allowed = QStringLiteral("для этой печати — от %1 до %2 dpi")
                                .arg(std::ceil(15.5 * 25.4 / sizeMm))
                                .arg(std::floor((MaxOutputSide + 0.5) * 25.4 / sizeMm));

    struct Case {
        const char *what;
        QStringList args;
        const char *says;
    };
    const Case cases[] = {
        {"render",
         {QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--dpi"), QStringLiteral("4800")},
         "dpi"},
        {"render",
         {QStringLiteral("-o"), out + QStringLiteral(".png"), QStringLiteral("--size"), QStringLiteral("6001")},
         "от 16 до 6000 точек"},
        // An engraving is drawn in bands: its bound is its one-bit picture's, not the 6000 pixels.
        {"render",
         {QStringLiteral("-o"), out + QStringLiteral(".bmp"), QStringLiteral("--engrave"), QStringLiteral("--size"),
          QStringLiteral("32769")},
         "от 16 до 32768 точек"},
        {"batch", {table, QStringLiteral("-o"), out, QStringLiteral("--dpi"), QStringLiteral("4800")}, "dpi"},
        {"batch",
         {table, QStringLiteral("-o"), out, QStringLiteral("--dpi"), QStringLiteral("4800"), QStringLiteral("--format"),
          QStringLiteral("jpg")},
         "dpi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringList(c.args).join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(QStringList{QLatin1String(c.what), design} + c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String(c.what) + QStringLiteral(": "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        if (QString::fromUtf8(c.says) == QLatin1String("dpi")) {
            EXPECT_TRUE(r.err.contains(allowed)) << r.err.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral(".png")) ||
                     QFileInfo::exists(out + QStringLiteral(".bmp")) || !QDir(out).isEmpty())
            << "nothing is written";
    }

    // Vector files have no resolution: the same --dpi does not stop them.
    const CliRun svg =
        runCli({QStringLiteral("batch"), design, table, QStringLiteral("-o"), out, QStringLiteral("--dpi"),
                QStringLiteral("4800"), QStringLiteral("--format"), QStringLiteral("svg")});
    EXPECT_EQ(svg.exitCode, 0) << svg.err.toStdString();

    // An engraving asked for without a resolution is drawn at the 600 dpi its help promises.
    const CliRun engraving = runCli({QStringLiteral("render"), design, QStringLiteral("-o"),
                                     out + QStringLiteral(".png"), QStringLiteral("--engrave")});
    ASSERT_EQ(engraving.exitCode, 0) << engraving.err.toStdString();
    const QImage plate(out + QStringLiteral(".png"));
    const double marginMm = EngravingOptions().marginMm;
    EXPECT_NEAR(plate.width(), (sizeMm + 2 * marginMm) / 25.4 * 600, 2);
    // To the pixel: the seal and both margins at 600 dpi rounded once, and the file says 600 dpi.
    EXPECT_EQ(plate.width(), pixelsAtDpi(sizeMm + 2 * marginMm, 600));
    EXPECT_EQ(plate.height(), plate.width());
    EXPECT_EQ(plate.dotsPerMeterX(), 23622);
    EXPECT_EQ(plate.dotsPerMeterY(), 23622);

    // Beyond the 6000 pixels of other pictures: 4800 dpi is 7748 pixels of engraving.
    const CliRun fine = runCli({QStringLiteral("render"), design, QStringLiteral("-o"), out + QStringLiteral(".png"),
                                QStringLiteral("--engrave"), QStringLiteral("--dpi"), QStringLiteral("4800")});
    ASSERT_EQ(fine.exitCode, 0) << fine.err.toStdString();
    EXPECT_EQ(QImageReader(out + QStringLiteral(".png")).size().width(), pixelsAtDpi(sizeMm + 2 * marginMm, 4800));
}

TEST(OutputLimit, TheWindowsExportKeepsTheSameBound)
{
    const SealDocument doc;
    // The engraving's own bound, the memory of its one-bit picture: a 40 mm seal at 10000 dpi.
    ExportOptions engraving;
    engraving.format = ExportFormat::EngravingPng;
    engraving.engraving.dpi = 10000;
    QString error;
    EXPECT_TRUE(checkExportOptions(doc, QImage(), engraving, &error)) << error.toStdString();
    SealDocument large;
    large.sealSizeMm = 400;
    engraving.engraving.dpi = 2400;
    EXPECT_FALSE(checkExportOptions(large, QImage(), engraving, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("dpi"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::number(MaxEngravingSide))) << error.toStdString();
    // The relief map is a grey picture of the whole plate: the shared bound.
    ExportOptions relief;
    relief.format = ExportFormat::ReliefPng;
    relief.engraving.dpi = 4800;
    EXPECT_FALSE(checkExportOptions(doc, QImage(), relief, &error));
    EXPECT_TRUE(error.contains(QString::number(MaxOutputSide))) << error.toStdString();

    ExportOptions transparent;
    transparent.format = ExportFormat::TransparentPng;
    transparent.pixels = MaxOutputSide + 1;
    EXPECT_FALSE(checkExportOptions(doc, QImage(), transparent, &error));
    EXPECT_TRUE(error.contains(QString::number(MaxOutputSide))) << error.toStdString();
    transparent.pixels = MaxOutputSide;
    EXPECT_TRUE(checkExportOptions(doc, QImage(), transparent, &error)) << error.toStdString();
}
