// Vector export: the PDF page and the SVG canvas are the seal's square, glyphs are paths, and
// the drawing matches the raster render apart from the edge pixels the raster's own rules make.

#include "document/sealdocument.h"
#include "output/sealexport.h"
#include "render/vectorcanvas.h"
#include "render/vectordrawing.h"
#include "sampleseals.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

bool ink(const QImage &img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

// Pixels where the two pictures disagree on ink and that are not at an edge of the raster's
// ink (a pixel with a neighbour of the other kind): what the anti-aliased edges cannot explain.
int mismatchesOffEdges(const QImage &raster, const QImage &vector)
{
    int bad = 0;
    for (int y = 1; y + 1 < raster.height(); ++y) {
        for (int x = 1; x + 1 < raster.width(); ++x) {
            const bool r = ink(raster, x, y);
            if (r == ink(vector, x, y))
                continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = ink(raster, x + dx, y + dy) != r;
            bad += edge ? 0 : 1;
        }
    }
    return bad;
}

int inkCount(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += ink(img, x, y) ? 1 : 0;
    return n;
}

QImage painted(const VectorDrawing &d, int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(side / d.size.width(), side / d.size.height());
    d.paint(p);
    p.end();
    return img;
}

} // namespace

TEST(VectorExport, PdfPageIsTheSealSquareAndHoldsNoFont)
{
    for (int size : {40, 28, 63}) {
        SealDocument doc = samples::invertedRingInBlue();
        doc.sealSizeMm = size;
        const QByteArray pdf = sealPdf(drawSealVector(doc), doc.sealSizeMm);
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const auto m = box.match(QString::fromLatin1(pdf));
        ASSERT_TRUE(m.hasMatch());
        EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, size, 0.01);
        EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, size, 0.01);
        EXPECT_FALSE(pdf.contains("/Font")) << "glyphs must be outlines, not text";
        EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    }
}

TEST(VectorExport, SvgIsInMillimetresWithAMatchingViewBoxAndNoText)
{
    const SealDocument doc = samples::threeRingsWithPictureFrame();
    const VectorDrawing d = drawSealVector(doc);
    const QString svg = QString::fromUtf8(sealSvg(d, doc.sealSizeMm));
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"40mm\""))) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("height=\"40mm\"")));
    const int grid = vectorGridPixels(40);
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %1\"").arg(grid)));
    EXPECT_FALSE(svg.contains(QStringLiteral("<text")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<path")));
}

TEST(VectorExport, DrawingMatchesTheRasterRenderBeyondEdgePixels)
{
    constexpr int N = 600;
    for (auto &[name, doc] : samples::allSamples()) {
        const QImage raster = drawSealRaster(doc, N);
        const QImage vector = painted(drawSealVector(doc, N), N);
        const int inkPixels = inkCount(raster);
        ASSERT_GT(inkPixels, 1000) << name;
        // The raster's one-pixel polygon outlines make its lines a pixel wider than the shapes
        // they stand for; the ink totals differ by that, the pictures by no more than edges.
        EXPECT_LE(mismatchesOffEdges(raster, vector), inkPixels / 1000) << name;
        EXPECT_NEAR(inkCount(vector), inkPixels, inkPixels * 0.12) << name;
    }
}

TEST(VectorExport, PaperIsCutOutOfTheInkNotPaintedWhite)
{
    for (auto &[name, doc] : samples::allSamples()) {
        for (const VectorShape &s : drawSealVector(doc, 500).shapes)
            EXPECT_NE(s.colour, 0xFFFFFFu) << name;
    }
    // The inverted ring's white letters are holes in its band: the band's shape no longer
    // covers a letter's inside.
    const VectorDrawing d = drawSealVector(samples::invertedRingInBlue(), 1000);
    const QImage img = painted(d, 1000);
    const QImage raster = drawSealRaster(samples::invertedRingInBlue(), 1000);
    int whiteInBand = 0;
    for (int x = 100; x < 900; ++x)
        whiteInBand += !ink(raster, x, 250) && !ink(img, x, 250) ? 1 : 0;
    EXPECT_GT(whiteInBand, 0);
}

TEST(VectorExport, PictureBandCellsAreMergedIntoFewOutlines)
{
    // A frame of 36 pictures drawn as hundreds of thousands of cells at this grid.
    SealDocument doc;
    doc.controls.checkBox[1] = true;
    doc.topText.setPlainText(QString());
    doc.pictureEnabled[0] = 0;
    const VectorDrawing d = drawSealVector(doc);
    EXPECT_LT(d.elementCount(), 120000);
    EXPECT_GT(d.elementCount(), 36 * 4);
}

TEST(VectorExport, PdfRasterisedByPopplerMatchesTheRaster)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int N = 500; // 40 mm at 317.5 dpi
    for (auto &[name, doc] : samples::allSamples()) {
        const QString pdfPath = dir.filePath(QStringLiteral("seal.pdf"));
        QFile f(pdfPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sealPdf(drawSealVector(doc, N), doc.sealSizeMm));
        f.close();
        QProcess p;
        p.start(pdftoppm, {QStringLiteral("-r"), QString::number(N * 25.4 / doc.sealSizeMm), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdfPath, dir.filePath(QStringLiteral("page"))});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QImage page(dir.filePath(QStringLiteral("page.png")));
        ASSERT_EQ(page.size(), QSize(N, N)) << name;
        const QImage raster = drawSealRaster(doc, N);
        EXPECT_LE(mismatchesOffEdges(raster, page.convertToFormat(QImage::Format_RGB32)), inkCount(raster) / 1000)
            << name;
    }
}
