// Render times of the composition pipeline and the picture bands.
#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "geometry/contourcache.h"
#include "render/preview.h"
#include "sampledesigns.h"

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

SealDocument threeRings()
{
    SealDocument doc;
    doc.topText.setPlainText(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ\nРОМАШКА\nОГРН 1027700132195"));
    doc.bottomText.setPlainText(QStringLiteral("МОСКВА\n\nИНН 7700000000"));
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    return doc;
}

// Fifty short ring lines with thin underlines: the ring contour is walked 50 times a redraw.
SealDocument fiftyRings()
{
    return test::sampleDesign(QStringLiteral("fifty-rings"));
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

void BM_ThreeRings(benchmark::State &state)
{
    renderDocument(state, threeRings(), true);
}

// The live preview window: a 16-bit 140-pixel picture, not a final render.
void BM_FiftyRingsPreview(benchmark::State &state)
{
    const SealDocument doc = fiftyRings();
    QImage target(int(state.range(0)), int(state.range(0)), QImage::Format_RGB16);
    for (auto _ : state) {
        preview(doc, target, false);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The same redraw with the sampled contours forgotten first, as after a change of the outline.
void BM_FiftyRingsPreviewNewOutline(benchmark::State &state)
{
    const SealDocument doc = fiftyRings();
    QImage target(int(state.range(0)), int(state.range(0)), QImage::Format_RGB16);
    for (auto _ : state) {
        clearContourCache();
        preview(doc, target, false);
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(BM_DefaultSeal)->Arg(140)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureFrameCircle)->Arg(140)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureFrameRectangle)->Arg(140)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeRings)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiftyRingsPreview)->Arg(140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiftyRingsPreviewNewOutline)->Arg(140)->Unit(benchmark::kMillisecond);
