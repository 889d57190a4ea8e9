// Times of the raster edits on the largest raster (2800 × 2800) holding the default seal.
#include "document/sealdocument.h"
#include "raster/correction.h"
#include "raster/mirrornegative.h"
#include "raster/rotation.h"
#include "raster/sealraster.h"
#include "render/preview.h"

#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

const QImage &seal()
{
    static const QImage image = [] {
        SealDocument doc;
        QImage target(2800, 2800, SealRaster::Format);
        target.fill(Qt::white);
        preview(doc, target, true);
        return target;
    }();
    return image;
}

// The default seal with its frame in a second ink colour: the rotation must keep the colours
// apart, and the order of the writes decides a pixel two colours reach.
const QImage &twoColourSeal()
{
    static const QImage image = [] {
        SealDocument doc;
        doc.frameColor = 0x0000C0;
        QImage target(2800, 2800, SealRaster::Format);
        target.fill(Qt::white);
        preview(doc, target, true);
        return target;
    }();
    return image;
}

template <typename Edit> void timeEdit(benchmark::State &state, Edit edit, const QImage &(*raster)() = seal)
{
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = raster().copy();
        state.ResumeTiming();
        edit(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Rotate(benchmark::State &state)
{
    SeededRandom random(1);
    const int degrees = int(state.range(0));
    timeEdit(state, [&](QImage &image) { rotateRaster(image, degrees, false, random); });
}
BENCHMARK(BM_Rotate)->Arg(15)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_RotateWithTrail(benchmark::State &state)
{
    SeededRandom random(1);
    const int degrees = int(state.range(0));
    timeEdit(state, [&](QImage &image) { rotateRaster(image, degrees, true, random); });
}
BENCHMARK(BM_RotateWithTrail)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_RotateTwoColours(benchmark::State &state)
{
    SeededRandom random(1);
    const bool trail = state.range(0) != 0;
    timeEdit(
        state, [&](QImage &image) { rotateRaster(image, 15, trail, random); }, twoColourSeal);
}
// 15°, without and with the trail.
BENCHMARK(BM_RotateTwoColours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Mirror(benchmark::State &state)
{
    timeEdit(state, [](QImage &image) { mirrorRaster(image); });
}
BENCHMARK(BM_Mirror)->Unit(benchmark::kMillisecond);

void BM_Negative(benchmark::State &state)
{
    timeEdit(state, [](QImage &image) { negativeRaster(image); });
}
BENCHMARK(BM_Negative)->Unit(benchmark::kMillisecond);

void BM_Correction(benchmark::State &state)
{
    SeededRandom random(1);
    const bool blur = state.range(0) != 0;
    timeEdit(state, [&](QImage &image) { correction(image, {1400, 0}, {blur, 1000, 3}, random); });
}
// 1000 lines (the start value): blur, then inaccuracy.
BENCHMARK(BM_Correction)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
