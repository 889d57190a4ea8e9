// Render times of the composition pipeline and the picture bands.
#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "render/preview.h"

#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

void renderDocument(benchmark::State &state, SealDocument doc, bool final)
{
    const int side = int(state.range(0));
    QImage target(side, side, QImage::Format_RGB32);
    for (auto _ : state) {
        preview(doc, target, final);
        benchmark::DoNotOptimize(target.constBits());
    }
}

SealDocument pictureFrame(uint8_t kind)
{
    SealDocument doc;
    doc.controls.checkBox[1] = true; // frame of pictures, 1.5 mm
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    if (kind == ShapeKind::Rectangle) {
        doc.shapeKind = kind;
        doc.semiAxisXMm = 19;
        doc.semiAxisYMm = 12;
        buildRectangle(doc.outlineNodes, doc.outlineNodeCount, 19, 12);
    }
    return doc;
}

void BM_DefaultSeal(benchmark::State &state)
{
    renderDocument(state, SealDocument(), state.range(0) > 140);
}

void BM_PictureFrameCircle(benchmark::State &state)
{
    renderDocument(state, pictureFrame(ShapeKind::Circle), true);
}

void BM_PictureFrameRectangle(benchmark::State &state)
{
    renderDocument(state, pictureFrame(ShapeKind::Rectangle), true);
}

} // namespace

BENCHMARK(BM_DefaultSeal)->Arg(140)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureFrameCircle)->Arg(140)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureFrameRectangle)->Arg(140)->Arg(2800)->Unit(benchmark::kMillisecond);
