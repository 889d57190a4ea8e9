// Seal export: the vector drawing and its files for a design with three rings of text and a
// frame of pictures (goal under 200 ms), and the transparent PNG and engraving raster of a
// 40 mm seal at 1200 dpi (goal under 300 ms).

#include "output/sealexport.h"
#include "render/vectordrawing.h"
#include "sampleseals.h"

#include <benchmark/benchmark.h>

using namespace velunor;

static void BM_VectorPdfThreeRingsPictureFrame(benchmark::State &state)
{
    const SealDocument doc = samples::threeRingsWithPictureFrame();
    ExportOptions options;
    options.format = ExportFormat::Pdf;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}
BENCHMARK(BM_VectorPdfThreeRingsPictureFrame)->Unit(benchmark::kMillisecond);

static void BM_VectorSvgThreeRingsPictureFrame(benchmark::State &state)
{
    const SealDocument doc = samples::threeRingsWithPictureFrame();
    ExportOptions options;
    options.format = ExportFormat::Svg;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}
BENCHMARK(BM_VectorSvgThreeRingsPictureFrame)->Unit(benchmark::kMillisecond);

static void BM_TransparentPng1200Dpi(benchmark::State &state)
{
    const SealDocument doc = samples::threeRingsWithPictureFrame();
    ExportOptions options;
    options.format = ExportFormat::TransparentPng;
    options.pixels = pixelsAtDpi(40, 1200);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}
BENCHMARK(BM_TransparentPng1200Dpi)->Unit(benchmark::kMillisecond);

static void BM_EngravingPng1200Dpi(benchmark::State &state)
{
    const SealDocument doc = samples::threeRingsWithPictureFrame();
    ExportOptions options;
    options.format = ExportFormat::EngravingPng;
    options.engraving.dpi = 1200;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}
BENCHMARK(BM_EngravingPng1200Dpi)->Unit(benchmark::kMillisecond);
