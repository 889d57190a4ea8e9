// What a stamp maker's software reads in the vector files: SVG subpaths closed with Z and a
// stated fill rule, and a page the size of the stamp (or of the design's field when asked).

#include "document/sealdocument.h"
#include "output/sealexport.h"
#include "render/vectordrawing.h"
#include "sampleseals.h"
#include "templates/sealtemplates.h"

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

namespace {

QSizeF pdfPageMm(const QByteArray &pdf)
{
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto m = box.match(QString::fromLatin1(pdf));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

QSizeF svgPageMm(const QByteArray &svg)
{
    const QRegularExpression size(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const auto m = size.match(QString::fromUtf8(svg));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

} // namespace

TEST(VectorFile, PageIsTheStampWithItsMarginOrTheDesignField)
{
    struct Case {
        const char *name;
        QSizeF stampMm; // width and height of the stamp's outline
    };
    const Case cases[] = {{"oval", {45, 30}}, {"personal", {40, 15}}, {"round", {39, 39}}};
    for (const Case &c : cases) {
        const std::optional<SealDocument> doc = buildTemplate(QString::fromLatin1(c.name));
        ASSERT_TRUE(doc) << c.name;
        const QSizeF stampPage = c.stampMm + QSizeF(2 * VectorPageMarginMm, 2 * VectorPageMarginMm);
        ExportOptions options;
        for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg}) {
            options.format = format;
            const bool pdf = format == ExportFormat::Pdf;
            options.page = VectorPage::Stamp;
            QSizeF page =
                pdf ? pdfPageMm(exportSeal(*doc, QImage(), options)) : svgPageMm(exportSeal(*doc, QImage(), options));
            // The outline's line is drawn on whole pixels of the 0.02 mm grid.
            EXPECT_NEAR(page.width(), stampPage.width(), 0.06) << c.name << " " << pdf;
            EXPECT_NEAR(page.height(), stampPage.height(), 0.06) << c.name << " " << pdf;
            options.page = VectorPage::Field;
            page =
                pdf ? pdfPageMm(exportSeal(*doc, QImage(), options)) : svgPageMm(exportSeal(*doc, QImage(), options));
            EXPECT_NEAR(page.width(), doc->sealSizeMm, 0.001) << c.name << " " << pdf;
            EXPECT_NEAR(page.height(), doc->sealSizeMm, 0.001) << c.name << " " << pdf;
        }
    }
}

TEST(VectorFile, StampPageShowsTheSameDrawingAsTheFieldPage)
{
    // The stamp's page is a window on the field: the box lies inside it and holds every shape.
    const SealDocument doc = *buildTemplate(QStringLiteral("oval"));
    const VectorDrawing d = drawSealVector(doc);
    const QRectF page = vectorPageBox(d, doc.sealSizeMm, VectorPage::Stamp);
    const double k = doc.sealSizeMm / d.size.width();
    for (const VectorShape &s : d.shapes) {
        const QRectF b = s.path.boundingRect();
        EXPECT_TRUE(page.contains(QRectF(b.x() * k, b.y() * k, b.width() * k, b.height() * k)));
    }
    EXPECT_TRUE(QRectF(-1, -1, doc.sealSizeMm + 2, doc.sealSizeMm + 2).contains(page));
    EXPECT_EQ(vectorPageBox(VectorDrawing(), 40, VectorPage::Stamp), QRectF(0, 0, 40, 40));
    VectorPage parsed = VectorPage::Field;
    EXPECT_TRUE(parseVectorPage(QStringLiteral("stamp"), &parsed));
    EXPECT_EQ(parsed, VectorPage::Stamp);
    EXPECT_FALSE(parseVectorPage(QStringLiteral("Stamp"), &parsed));
}
