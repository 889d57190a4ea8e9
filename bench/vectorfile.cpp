// Vector export of every ready-made design (goal: none more than twice the round seal's time,
// however many white letters its rim holds), the drawing alone of the round and microtext
// seals, and tracing a 500 × 500 logo.

#include "output/sealexport.h"
#include "render/picturetrace.h"
#include "render/vectordrawing.h"
#include "templates/sealtemplates.h"

#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace velunor;

static void BM_VectorPdfTemplate(benchmark::State &state)
{
    const SealTemplate &t = sealTemplates().at(state.range(0));
    state.SetLabel(t.name.toStdString());
    const SealDocument doc = *buildTemplate(t.name);
    ExportOptions options;
    options.format = ExportFormat::Pdf;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}
BENCHMARK(BM_VectorPdfTemplate)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

namespace {

// A logo with curves, points, thin lines and holes.
QImage logo500()
{
    QImage img(500, 500, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 14));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(20, 20, 460, 460));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 80 : 200, a = i * M_PI / 5 - M_PI / 2;
        star << QPointF(250 + r * std::cos(a), 250 + r * std::sin(a));
    }
    p.drawPolygon(star);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(215, 215, 70, 70));
    p.setPen(QPen(Qt::black, 3));
    for (int i = 0; i < 12; ++i)
        p.drawLine(QPointF(60 + i * 30, 420), QPointF(80 + i * 30, 460));
    p.end();
    return img;
}

} // namespace

static void BM_TraceLogo500(benchmark::State &state)
{
    const QImage logo = logo500();
    qsizetype elements = 0;
    for (auto _ : state) {
        const QPainterPath path = traceInk(logo);
        elements = path.elementCount();
        benchmark::DoNotOptimize(elements);
    }
    state.counters["elements"] = double(elements);
}
BENCHMARK(BM_TraceLogo500)->Unit(benchmark::kMillisecond);

static void BM_VectorDrawingTemplate(benchmark::State &state)
{
    const SealTemplate &t = sealTemplates().at(state.range(0));
    state.SetLabel(t.name.toStdString());
    const SealDocument doc = *buildTemplate(t.name);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawSealVector(doc));
}
BENCHMARK(BM_VectorDrawingTemplate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
