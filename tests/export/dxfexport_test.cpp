// DXF export: closed outlines in millimetres whose odd nesting is the ink, one layer per colour.
// Reading the file back with an independent reader is dxf_readback.py's part.

#include "document/sealdocument.h"
#include "output/dxfwriter.h"
#include "output/sealexport.h"
#include "render/vectordrawing.h"
#include "sampleseals.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

constexpr int Side = 800;

// Ink pixels (at least half covered) of a picture painted on white.
QImage inkOf(const std::function<void(QPainter &)> &paint)
{
    QImage image(Side, Side, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return image;
}

} // namespace

TEST(DxfExport, OddNestingOfTheOutlinesIsTheInkOfTheDrawing)
{
    // The inverted ring is white letters on an ink band: their outlines must lie inside the band's.
    for (const auto &[name, doc] : {std::pair{"invertedBlue", samples::invertedRingInBlue()},
                                    std::pair{"rectangle", samples::rectangleWithPictures()}}) {
        SCOPED_TRACE(name);
        const VectorDrawing drawing = drawSealVector(doc);
        const double size = doc.sealSizeMm;
        const std::vector<DxfLayer> layers = dxfLayers(drawing, size);
        ASSERT_FALSE(layers.empty());
        const QImage drawn = inkOf([&](QPainter &p) {
            p.scale(Side / drawing.size.width(), Side / drawing.size.height());
            for (const VectorShape &shape : drawing.shapes) {
                p.fillPath(shape.path, QColor(shape.colour == 0xFFFFFF ? Qt::white : Qt::black));
            }
        });
        int holes = 0;
        const QImage cut = inkOf([&](QPainter &p) {
            p.setTransform(QTransform(Side / size, 0, 0, -Side / size, 0, Side));
            QPainterPath ink;
            ink.setFillRule(Qt::OddEvenFill);
            for (const DxfLayer &layer : layers) {
                for (const QPolygonF &ring : layer.rings) {
                    EXPECT_GE(ring.size(), 3);
                    EXPECT_NE(ring.first(), ring.last()) << "closed by the polyline's flag, not a repeated point";
                    for (const QPointF &q : ring) {
                        EXPECT_GE(q.x(), -1e-9);
                        EXPECT_LE(q.x(), size + 1e-9);
                    }
                    ink.addPolygon(ring);
                    ink.closeSubpath();
                    int around = 0;
                    for (const QPolygonF &other : layer.rings)
                        around += &other != &ring && other.containsPoint(ring.first(), Qt::OddEvenFill) ? 1 : 0;
                    holes += around % 2;
                    double twiceArea = 0;
                    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
                        twiceArea += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
                    EXPECT_EQ(twiceArea > 0, around % 2 == 0) << "outlines counter-clockwise, holes clockwise";
                }
            }
            p.fillPath(ink, Qt::black);
        });
        EXPECT_GT(holes, 10) << "letters and bands have holes";
        int ink = 0, differing = 0;
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const bool a = qGray(drawn.pixel(x, y)) < 128, b = qGray(cut.pixel(x, y)) < 128;
                ink += a ? 1 : 0;
                differing += a != b ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 10000);
        // Only pixels cut by an edge at half coverage may fall either way.
        EXPECT_LT(differing, ink / 200) << differing << " of " << ink;
    }
}

TEST(DxfExport, OneLayerPerColourInMillimetres)
{
    const SealDocument doc = samples::rectangleWithPictures(); // black ink and a red picture
    ExportOptions options;
    options.format = ExportFormat::Dxf;
    QString error;
    const QByteArray dxf = exportSeal(doc, QImage(), options, &error);
    ASSERT_FALSE(dxf.isEmpty()) << error.toStdString();
    const QString text = QString::fromLatin1(dxf);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\$INSUNITS\\s*\\n\\s*70\\s*\\n\\s*4\\s*\\n"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\$MEASUREMENT\\s*\\n\\s*70\\s*\\n\\s*1\\s*\\n"))));
    EXPECT_TRUE(text.contains(dxfLayerName(doc.inkColor)));
    EXPECT_TRUE(text.contains(dxfLayerName(0x0000D0)));
    EXPECT_EQ(dxfLayerName(0x0000D0), QStringLiteral("INK_D00000"));
    EXPECT_TRUE(text.contains(QStringLiteral("LWPOLYLINE")));

    // A finished raster has no outlines.
    options.source = ExportSource::Raster;
    QImage raster(100, 100, QImage::Format_RGB32);
    raster.fill(Qt::white);
    EXPECT_TRUE(exportSeal(doc, raster, options, &error).isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("DXF строится только по макету")));
}

TEST(DxfExport, CurvesAreChordsWithinFiveMicrometres)
{
    // A ring 15 mm outside, 10 mm inside, on a 40 mm seal drawn on a grid of 100 pixels a mm.
    VectorDrawing drawing;
    drawing.size = QSizeF(4000, 4000);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QPointF(2000, 2000), 1500, 1500);
    ring.addEllipse(QPointF(2000, 2000), 1000, 1000);
    drawing.shapes.push_back({0, ring});
    const std::vector<DxfLayer> layers = dxfLayers(drawing, 40);
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_EQ(layers[0].rings.size(), 2);
    for (const QPolygonF &r : layers[0].rings) {
        const QLineF first(QPointF(20, 20), r.first());
        const double radius = first.length() > 12.5 ? 15 : 10;
        SCOPED_TRACE(radius);
        double farthest = 0;
        const auto fromCentre = [](QPointF p) { return QLineF(QPointF(20, 20), p).length(); };
        for (qsizetype i = 0; i < r.size(); ++i) {
            const QPointF a = r[i], b = r[(i + 1) % r.size()];
            // On the drawing's curve: four Bézier arcs, at most 0.027 % outside the circle.
            EXPECT_GE(fromCentre(a), radius - 1e-9);
            EXPECT_LE(fromCentre(a), radius * 1.00028);
            // The chord's middle is where it is farthest inside the curve.
            farthest = std::max(farthest, (fromCentre(a) + fromCentre(b)) / 2 - fromCentre((a + b) / 2));
        }
        EXPECT_GT(r.size(), 60);
        EXPECT_LE(farthest, DxfToleranceMm);
        EXPECT_GT(farthest, DxfToleranceMm / 4) << "no more chords than the tolerance needs";
    }

    // A curve of a damaged design reaching a kilometre away stays a bounded polyline.
    QPainterPath huge;
    huge.moveTo(0, 0);
    huge.cubicTo(1e8, 0, 1e8, 1e8, 0, 1e8);
    huge.closeSubpath();
    drawing.shapes = {{0, huge}};
    for (const DxfLayer &layer : dxfLayers(drawing, 40))
        for (const QPolygonF &r : layer.rings)
            EXPECT_LE(r.size(), 1100);
}
