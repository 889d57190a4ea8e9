// What a stamp maker's software reads in the vector files: SVG subpaths closed with Z and a
// stated fill rule.

#include "document/sealdocument.h"
#include "output/sealexport.h"
#include "render/vectordrawing.h"
#include "sampleseals.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace velunor;

TEST(VectorFile, EverySvgSubpathIsClosedAndEveryPathStatesItsFillRule)
{
    for (auto &[name, doc] : samples::allSamples()) {
        const QByteArray svg = sealSvg(drawSealVector(doc, 800), doc.sealSizeMm);
        QXmlStreamReader xml(svg);
        int paths = 0, subpaths = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("path"))
                continue;
            ++paths;
            const QString rule = xml.attributes().value(QLatin1String("fill-rule")).toString();
            EXPECT_TRUE(rule == QLatin1String("nonzero") || rule == QLatin1String("evenodd")) << name;
            const QString d = xml.attributes().value(QLatin1String("d")).toString();
            // Each subpath runs from its M to the next M or the end, and ends with Z.
            const QStringList parts = d.split(QLatin1Char('M'), Qt::SkipEmptyParts);
            for (const QString &part : parts) {
                ++subpaths;
                EXPECT_TRUE(part.trimmed().endsWith(QLatin1Char('Z'))) << name << " " << part.right(40).toStdString();
                EXPECT_EQ(part.count(QLatin1Char('Z')), 1) << name;
            }
        }
        EXPECT_FALSE(xml.hasError()) << name << " " << xml.errorString().toStdString();
        EXPECT_GT(paths, 0) << name;
        EXPECT_GT(subpaths, paths) << name;
    }
}
