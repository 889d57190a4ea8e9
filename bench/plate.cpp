// Files for making the stamp itself: the engraving of the 62 mm corner stamp at 2400 dpi drawn
// in bands (its memory shown as counters), the DXF of a design with three rings and a frame of
// pictures, and the rubber relief map of the corner stamp at 600 dpi.

#include "output/engravingbands.h"
#include "output/sealexport.h"
#include "sampleseals.h"
#include "templates/sealtemplates.h"

#include <benchmark/benchmark.h>

using namespace velunor;

static void BM_EngraveCornerStamp2400Dpi(benchmark::State &state)
{
    const SealDocument doc = buildTemplate(QStringLiteral("corner-stamp")).value_or(SealDocument());
    EngravingOptions options;
    options.dpi = 2400;
    EngravingBandStats stats;
    for (auto _ : state)
        benchmark::DoNotOptimize(engraveDesign(doc, options, {}, &stats));
    state.counters["bands"] = stats.bands;
    state.counters["bandMB"] = double(stats.bandBytes) / (1 << 20);
    state.counters["pictureMB"] = double(stats.pictureBytes) / (1 << 20);
}
BENCHMARK(BM_EngraveCornerStamp2400Dpi)->Unit(benchmark::kMillisecond);

static void BM_DxfThreeRingsPictureFrame(benchmark::State &state)
{
    const SealDocument doc = samples::threeRingsWithPictureFrame();
    ExportOptions options;
    options.format = ExportFormat::Dxf;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}
BENCHMARK(BM_DxfThreeRingsPictureFrame)->Unit(benchmark::kMillisecond);

static void BM_ReliefCornerStamp600Dpi(benchmark::State &state)
{
    const SealDocument doc = buildTemplate(QStringLiteral("corner-stamp")).value_or(SealDocument());
    ExportOptions options;
    options.format = ExportFormat::ReliefPng;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}
BENCHMARK(BM_ReliefCornerStamp600Dpi)->Unit(benchmark::kMillisecond);
