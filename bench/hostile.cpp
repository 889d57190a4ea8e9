// Designs a damaged or hostile file can hold: the work must stay bounded by the picture and
// by sane caps, whatever the numbers in the file say.
#include "document/sealdocument.h"
#include "render/preview.h"
#include "render/sidepartition.h"
#include "text/rtfcodec.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

using namespace velunor;

namespace {

// 996 polyline nodes ten kilometres out, each side almost a diameter, so that every side
// crosses the picture 5 mm from the centre; a frame of pictures; a ring line of `words` words
// split by sides.
SealDocument worstDesign(int words)
{
    SealDocument doc;
    doc.shapeKind = ShapeKind::Polyline;
    doc.outlineFixed = true;
    doc.outlineNodeCount = MaxOutlineNodeCount;
    const int n = doc.outlineNodeCount;
    QList<QPointF> nodes;
    for (int i = 0; i < n; ++i) {
        const double angle = i * (std::numbers::pi + 1e-6);
        nodes.append({1e7 * std::cos(angle), 1e7 * std::sin(angle)});
    }
    for (int i = 1; i <= n; ++i) {
        const QPointF a = nodes[i - 1], b = nodes[i % n];
        doc.outlineNodes[size_t(i)] = {a.x(), a.y(), b.x(), b.y()};
    }
    doc.outlineNodes[0] = doc.outlineNodes[size_t(n)];
    doc.outlineNodes[size_t(n) + 1] = doc.outlineNodes[1];
    doc.controls.checkBox[1] = true; // frame of pictures
    doc.splitBySides = true;
    doc.pictureEnabled = {0, 0, 0, 0, 0};

    QRandomGenerator gen(17);
    QString text;
    for (int w = 0; w < words; ++w) {
        const int len = 1 + int(gen.bounded(9));
        for (int c = 0; c < len; ++c)
            text += QChar(u'А' + int(gen.bounded(32)));
        text += QLatin1Char(' ');
    }
    doc.topText.setPlainText(text.trimmed());
    return doc;
}

void BM_WorstDesign(benchmark::State &state)
{
    const SealDocument design = worstDesign(int(state.range(1)));
    const int side = int(state.range(0));
    QImage target(side, side, QImage::Format_RGB32);
    for (auto _ : state) {
        SealDocument doc = design;
        preview(doc, target, true);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_WorstDesign)->Args({600, 4000})->Unit(benchmark::kMillisecond)->Iterations(1);

// A circle of ten kilometres with a frame of pictures: the band lies far outside the picture.
void BM_HugeCircleFrame(benchmark::State &state)
{
    SealDocument design;
    design.radiusMm = design.semiAxisXMm = design.semiAxisYMm = 1e7;
    design.controls.checkBox[1] = true;
    const int side = int(state.range(0));
    QImage target(side, side, QImage::Format_RGB32);
    for (auto _ : state) {
        SealDocument doc = design;
        preview(doc, target, true);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_HugeCircleFrame)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

// Side partition alone: words spread over 996 sides.
void BM_SidePartition(benchmark::State &state)
{
    const int G = int(state.range(0));
    std::vector<WordGroup> groups;
    QRandomGenerator gen(5);
    for (int g = 0; g < G; ++g)
        groups.push_back({g, g, 1.0 + gen.bounded(5.0)});
    std::vector<double> sides;
    for (int d = 0; d < 996; ++d)
        sides.push_back(1.0 + gen.bounded(20.0));
    for (auto _ : state)
        benchmark::DoNotOptimize(searchSidePartition(groups, sides));
}
BENCHMARK(BM_SidePartition)->Arg(1196)->Arg(4000)->Unit(benchmark::kMillisecond);

// One line of single characters whose format alternates at every character.
void BM_ReadAlternatingRtf(benchmark::State &state)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs30 ";
    for (int64_t i = 0; i < state.range(0); ++i)
        rtf += i % 2 ? "\\b a" : "\\b0 a";
    rtf += "\\par}";
    for (auto _ : state)
        benchmark::DoNotOptimize(readRtf(rtf));
}
BENCHMARK(BM_ReadAlternatingRtf)->Arg(25000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A centre picture blown up to 4004 % of its size with "Авторазмер" off.
void BM_HugeCentrePicture(benchmark::State &state)
{
    SealDocument design;
    design.pictureAutoSize[0] = 0;
    design.pictureWidthPercent[0] = 4004;
    design.pictureHeightPercent[0] = 4004;
    design.pictureBitmaps[0] = QImage(1000, 1000, QImage::Format_Mono);
    design.pictureBitmaps[0].fill(0);
    const int side = int(state.range(0));
    QImage target(side, side, QImage::Format_RGB32);
    for (auto _ : state) {
        SealDocument doc = design;
        preview(doc, target, true);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_HugeCentrePicture)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
