// render's files for making the stamp: the relief map, the impression PNG and DXF, each option
// refused where it means nothing, before anything is written.
#include "clirun.h"
#include "document/sealdocument.h"
#include "output/engraving.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

// No design file is named, so the tool draws the default design, which is why the width is
// compared with SealDocument's default size.
TEST(CliPlate, ReliefImpressionAndDxfAreWrittenAsAsked)
{
    QTemporaryDir dir;
    const QString relief = dir.filePath(QStringLiteral("relief.png"));
    const CliRun r =
        runCli({QStringLiteral("render"), QStringLiteral("-o"), relief, QStringLiteral("--relief"),
                QStringLiteral("--shoulder"), QStringLiteral("45"), QStringLiteral("--depth"), QStringLiteral("0.8"),
                QStringLiteral("--grey"), QStringLiteral("10,240"), QStringLiteral("--dpi"), QStringLiteral("300")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage map(relief);
    EXPECT_TRUE(map.isGrayscale());
    // The expected width is the seal plus one millimetre at 300 dpi; the extra millimetre holds
    // the margin tested below.
    EXPECT_EQ(map.width(), pixelsAtDpi(SealDocument().sealSizeMm + 1, 300));
    // 300 dots per inch divided by 0.0254 metres per inch is 11811.02, stored rounded as 11811.
    EXPECT_EQ(map.dotsPerMeterX(), 11811);
    // The margin is paper at the full depth: the darkest grey of the range; the ink the lightest.
    EXPECT_EQ(qGray(map.pixel(0, 0)), 10);
    int surface = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            surface += qGray(map.pixel(x, y)) == 240 ? 1 : 0;
    // More than 1000 pixels at 240, the lightest grey asked for, shows that the ink stands at the
    // top surface.
    EXPECT_GT(surface, 1000);

    const QString impression = dir.filePath(QStringLiteral("impression.png"));
    const CliRun i =
        runCli({QStringLiteral("render"), QStringLiteral("-o"), impression, QStringLiteral("--impression"),
                QStringLiteral("--opacity"), QStringLiteral("0.5"), QStringLiteral("--size"), QStringLiteral("300")});
    ASSERT_EQ(i.exitCode, 0) << i.err.toStdString();
    const QImage layer(impression);
    int maxAlpha = 0;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(layer.pixel(x, y)));
    // Opacity 0.5 gives 255 × 0.5 = 127.5, so the strongest alpha is 128 give or take rounding.
    EXPECT_NEAR(maxAlpha, 128, 1) << "black ink at half strength";

    const QString dxf = dir.filePath(QStringLiteral("seal.dxf"));
    // The .dxf extension alone picks DXF output; a size over 1000 bytes only shows that some
    // geometry was written.
    const CliRun d = runCli({QStringLiteral("render"), QStringLiteral("-o"), dxf});
    ASSERT_EQ(d.exitCode, 0) << d.err.toStdString();
    EXPECT_GT(QFileInfo(dxf).size(), 1000);
}

// Each case is a usage error (exit 2) whose message names the cause, and no file may exist
// afterwards.
TEST(CliPlate, OptionsOutsideTheirPlaceAreRefusedBeforeWriting)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("x.png"));
    const QString dxf = dir.filePath(QStringLiteral("x.dxf"));
    struct Case {
        QStringList args;
        const char *says;
    };
    const Case cases[] = {
        {{QStringLiteral("-o"), png, QStringLiteral("--shoulder"), QStringLiteral("45")}, "--relief"},
        {{QStringLiteral("-o"), png, QStringLiteral("--opacity"), QStringLiteral("0.5")}, "--impression"},
        {{QStringLiteral("-o"), png, QStringLiteral("--relief"), QStringLiteral("--negative")}, "--engrave"},
        {{QStringLiteral("-o"), png, QStringLiteral("--relief"), QStringLiteral("--engrave")}, "исключают"},
        {{QStringLiteral("-o"), png, QStringLiteral("--relief"), QStringLiteral("--shoulder"), QStringLiteral("95")},
         "Угол плеча"},
        {{QStringLiteral("-o"), png, QStringLiteral("--relief"), QStringLiteral("--grey"), QStringLiteral("5")},
         "--grey"},
        {{QStringLiteral("-o"), png, QStringLiteral("--relief"), QStringLiteral("--dpi"), QStringLiteral("4800")},
         "6000"},
        {{QStringLiteral("-o"), png, QStringLiteral("--impression"), QStringLiteral("--opacity"),
          QStringLiteral("1.5")},
         "плотность"},
        {{QStringLiteral("-o"), dxf, QStringLiteral("--relief")}, ".png"},
        {{QStringLiteral("-o"), dxf, QStringLiteral("--dpi"), QStringLiteral("300")}, "векторный"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // Every case is a render call, so "render" is added in front of its own arguments.
        const CliRun r = runCli(QStringList{QStringLiteral("render")} + c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // Both paths are shared by every case, so a file written by any earlier case also fails
        // all the cases after it.
        EXPECT_FALSE(QFileInfo::exists(png) || QFileInfo::exists(dxf));
    }
}
