// White drawn on a vector canvas is paper: it leaves holes in the ink below, whichever way its
// outlines run, whether it overlaps other paper and whether it lies inside the ink or across
// its edge.

#include "output/sealexport.h"
#include "render/vectorcanvas.h"
#include "render/vectordrawing.h"
#include "sampleseals.h"
#include "templates/sealtemplates.h"

#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

constexpr uint32_t Ink = 0x000000, Paper = 0xFFFFFF;

QImage painted(const VectorDrawing &d)
{
    QImage img(d.size.toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    d.paint(p);
    p.end();
    return img;
}

bool inkAt(const QImage &img, QPoint p)
{
    return qGray(img.pixel(p)) < 128;
}

QPainterPath square(double x, double y, double side, bool clockwise)
{
    QPainterPath path;
    path.addPolygon(QRectF(x, y, side, side));
    path.closeSubpath();
    return clockwise ? path : path.toReversed();
}

} // namespace

TEST(PaperCut, WhitePiecesLeaveHolesWhicheverWayTheyRunAndWhereverTheyLie)
{
    VectorCanvas canvas(200, 200);
    canvas.glyph(square(20, 20, 160, true), QTransform(), Ink);
    // Paper inside the ink: two overlapping squares running opposite ways, a letter-like piece
    // with a counter, and one across the ink's edge.
    canvas.glyph(square(40, 40, 30, true), QTransform(), Paper);
    canvas.glyph(square(55, 55, 30, false), QTransform(), Paper);
    QPainterPath ring = square(110, 40, 40, false);
    ring.addPath(square(120, 50, 20, true));
    canvas.glyph(ring, QTransform(), Paper);
    canvas.glyph(square(160, 100, 40, true), QTransform(), Paper);
    canvas.glyph(square(100, 120, 40, false), QTransform(), Ink);
    canvas.glyph(square(110, 130, 10, true), QTransform(), Paper);
    const VectorDrawing d = canvas.takeDrawing();
    for (const VectorShape &s : d.shapes)
        EXPECT_NE(s.colour, Paper);
    const QImage img = painted(d);
    struct Probe {
        QPoint at;
        bool ink;
    };
    const Probe probes[] = {
        {{30, 30}, true},   {{45, 45}, false},   {{60, 60}, false},  {{80, 80}, false},   {{66, 45}, false},
        {{45, 80}, true},   {{115, 45}, false},  {{130, 60}, true},  {{170, 110}, false}, {{190, 110}, false},
        {{150, 110}, true}, {{115, 135}, false}, {{130, 150}, true},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(inkAt(img, p.at), p.ink) << p.at.x() << "," << p.at.y();
}

TEST(PaperCut, WhiteMicrotextOnItsBandMatchesTheRaster)
{
    // Each white letter of the rim is a hole in the band, as the raster shows it.
    const SealDocument doc = *buildTemplate(QStringLiteral("round-microtext"));
    constexpr int N = 1200;
    const QImage raster = drawSealRaster(doc, N);
    QImage vector(N, N, QImage::Format_RGB32);
    vector.fill(Qt::white);
    QPainter p(&vector);
    drawSealVector(doc, N).paint(p);
    p.end();
    int bad = 0, inkPixels = 0;
    for (int y = 1; y + 1 < N; ++y)
        for (int x = 1; x + 1 < N; ++x) {
            const bool r = inkAt(raster, {x, y});
            inkPixels += r ? 1 : 0;
            if (r == inkAt(vector, {x, y}))
                continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = inkAt(raster, {x + dx, y + dy}) != r;
            bad += edge ? 0 : 1;
        }
    EXPECT_LE(bad, inkPixels / 1000);
}
