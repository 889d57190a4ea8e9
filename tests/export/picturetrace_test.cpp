// Pictures in vector files are traced outlines: few closed curves with no shared edges, placed
// where the raster puts the picture's pixels (scaled, moved and mirrored alike).

#include "document/sealdocument.h"
#include "output/sealexport.h"
#include "render/picturetrace.h"
#include "render/rastercanvas.h"
#include "render/vectordrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

std::vector<QPolygonF> subpaths(const QPainterPath &path)
{
    const QList<QPolygonF> polys = path.toSubpathPolygons();
    return {polys.begin(), polys.end()};
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

// Pairs of subpaths of which one has a point on the other's outline: outlines that touch or
// share an edge, which a cutter would follow twice.
int touchingPairs(const std::vector<QPolygonF> &polys, double within)
{
    int pairs = 0;
    for (size_t i = 0; i < polys.size(); ++i) {
        for (size_t j = 0; j < polys.size(); ++j) {
            if (i == j)
                continue;
            const QPolygonF &a = polys[i], &b = polys[j];
            if (!a.boundingRect().adjusted(-within, -within, within, within).intersects(b.boundingRect()))
                continue;
            bool touch = false;
            for (qsizetype k = 0; k < a.size() && !touch; ++k)
                for (qsizetype m = 0; m + 1 < b.size() && !touch; ++m)
                    touch = distanceToSegment(a[k], b[m], b[m + 1]) < within;
            pairs += touch ? 1 : 0;
        }
    }
    return pairs;
}

// A 40 × 40 logo: a ring with a disc inside it, a diagonal bar, two squares meeting at a corner
// and a single pixel.
QImage logo()
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 6, 12, 12));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(9, 9, 6, 6));
    p.drawPolygon(QPolygonF({QPointF(24, 38), QPointF(28, 38), QPointF(38, 24), QPointF(34, 24)}));
    p.drawRect(2, 26, 5, 5);
    p.drawRect(7, 31, 5, 5);
    p.end();
    img.setPixel(30, 5, qRgb(0, 0, 0));
    return img;
}

bool inkAt(const QImage &img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

// Pixels where the raster and the painted path disagree farther than `reach` pixels from an edge
// of the raster's ink.
int mismatchesBeyond(const QImage &raster, const QImage &vector, int reach)
{
    int bad = 0;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const bool r = inkAt(raster, x, y);
            if (r == inkAt(vector, x, y))
                continue;
            bool edge = false;
            for (int dy = -reach; dy <= reach && !edge; ++dy)
                for (int dx = -reach; dx <= reach && !edge; ++dx) {
                    const int u = x + dx, v = y + dy;
                    edge = u >= 0 && v >= 0 && u < raster.width() && v < raster.height() && inkAt(raster, u, v) != r;
                }
            bad += edge ? 0 : 1;
        }
    }
    return bad;
}

QImage filled(const QPainterPath &path, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, Qt::black);
    p.end();
    return img;
}

} // namespace

TEST(PictureTrace, OneClosedOutlinePerEdgeOfTheInk)
{
    const QPainterPath traced = traceInk(logo());
    EXPECT_EQ(traced.fillRule(), Qt::OddEvenFill);
    // Ring (outer and inner edge), disc, bar, the two squares (touching at a corner: one outline
    // or two), the single pixel.
    const auto polys = subpaths(traced);
    EXPECT_GE(polys.size(), 6u);
    EXPECT_LE(polys.size(), 7u);
    for (const QPolygonF &poly : polys)
        EXPECT_EQ(poly.first(), poly.last());
    EXPECT_EQ(touchingPairs(polys, 0.05), 0);
    EXPECT_TRUE(traceInk(QImage()).isEmpty());
    QImage blank(8, 8, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(traceInk(blank).isEmpty());
}

TEST(PictureTrace, PlacedPictureAgreesWithTheRasterStretch)
{
    const QImage mask = logo();
    struct Case {
        const char *name;
        QRect dest;
        bool mirrored;
    };
    const Case cases[] = {
        {"enlarged", QRect(13, 7, 400, 400), false},
        {"enlarged unevenly", QRect(5, 20, 330, 170), false},
        {"shrunk", QRect(3, 4, 31, 29), false},
        {"mirrored", QRect(10, 10, 300, 300), true},
    };
    for (const Case &c : cases) {
        QImage raster(c.dest.right() + 12, c.dest.bottom() + 12, QImage::Format_RGB32);
        raster.fill(Qt::white);
        RasterCanvas canvas(raster);
        canvas.stretch(c.mirrored ? mask.mirrored(true, false) : mask, c.dest, RasterOp::And);
        const QRectF place =
            c.mirrored ? QRectF(c.dest.right() + 1, c.dest.top(), -c.dest.width(), c.dest.height()) : QRectF(c.dest);
        const QPainterPath path = tracePlaced(mask, place);
        const QImage vector = filled(path, raster.size());
        // The raster keeps an enlarged picture's stairs, one-pixel bumps and pointed corners where
        // the outline runs smoothly: they part by up to a picture pixel at its edges, nowhere else.
        const double scale = std::min(double(c.dest.width()) / mask.width(), double(c.dest.height()) / mask.height());
        const int reach = 1 + int(std::ceil(scale));
        EXPECT_EQ(mismatchesBeyond(raster, vector, reach), 0) << c.name;
    }
}

TEST(PictureTrace, DefaultEmblemIsAFewOutlinesWithoutSharedEdges)
{
    SealDocument with;
    SealDocument without;
    without.pictureEnabled.fill(0);
    const VectorDrawing a = drawSealVector(with);
    const VectorDrawing b = drawSealVector(without);
    size_t all = 0, rest = 0;
    std::vector<QPolygonF> others;
    for (const VectorShape &s : b.shapes)
        for (const QPolygonF &poly : subpaths(s.path))
            others.push_back(poly), ++rest;
    // Everything else is drawn alike with or without the picture.
    std::vector<QPolygonF> emblem;
    for (const VectorShape &s : a.shapes)
        for (const QPolygonF &poly : subpaths(s.path)) {
            ++all;
            if (std::find(others.begin(), others.end(), poly) == others.end())
                emblem.push_back(poly);
        }
    ASSERT_GT(all, rest);
    EXPECT_LT(all - rest, 100u);
    EXPECT_EQ(emblem.size(), all - rest);
    EXPECT_EQ(touchingPairs(emblem, 0.05), 0);
}

TEST(PictureTrace, FrameOfPicturesIsAFewOutlinesWithoutSharedEdges)
{
    // The default frame of 36 teeth: joined teeth make one outline, not a cell each; the lines
    // inside it move inwards by the frame's width, so they count as new outlines too.
    SealDocument doc;
    doc.controls.checkBox[1] = true;
    doc.topText.setPlainText(QString());
    doc.pictureEnabled.fill(0);
    SealDocument plain = doc;
    plain.controls.checkBox[1] = false;
    const VectorDrawing withFrame = drawSealVector(doc);
    const VectorDrawing without = drawSealVector(plain);
    std::vector<QPolygonF> others, added;
    for (const VectorShape &s : without.shapes)
        for (const QPolygonF &poly : subpaths(s.path))
            others.push_back(poly);
    for (const VectorShape &s : withFrame.shapes)
        for (const QPolygonF &poly : subpaths(s.path))
            if (std::find(others.begin(), others.end(), poly) == others.end())
                added.push_back(poly);
    EXPECT_LE(added.size(), others.size() + 8);
    EXPECT_LT(withFrame.elementCount() - without.elementCount(), 2000);
    EXPECT_EQ(touchingPairs(added, 0.05), 0);
}
