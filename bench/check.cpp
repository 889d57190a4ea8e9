// The design check of the new seal and of a 40 mm seal with three rings of text at 50 px/mm, and batch rendering of
// 100 seals to PNG at 600 dpi on one and on two threads (seals per second as a counter). The check measures its paper
// gaps on a second thread: its times are of the whole process, every thread's CPU time summed.
#include "batch/batchrender.h"
#include "check/designcheck.h"
#include "render/preview.h"
#include "templates/sealtemplates.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

// Outer microtext band, the organisation's name, a microtext dividing ring: three rings.
SealDocument threeRings()
{
    return *buildTemplate(QStringLiteral("round-microtext"));
}

void BM_CheckThreeRings(benchmark::State &state)
{
    const SealDocument doc = threeRings();
    for (auto _ : state) {
        const CheckResult r = checkDesign(doc, rubberRules(), CheckPixelsPerMm);
        benchmark::DoNotOptimize(r.findings.data());
    }
}
BENCHMARK(BM_CheckThreeRings)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The seal a new design starts with (one ring, the emblem, two frame lines): what the window
// checks most often.
void BM_CheckDefaultSeal(benchmark::State &state)
{
    const SealDocument doc;
    for (auto _ : state) {
        const CheckResult r = checkDesign(doc, rubberRules(), CheckPixelsPerMm);
        benchmark::DoNotOptimize(r.findings.data());
    }
}
BENCHMARK(BM_CheckDefaultSeal)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The new seal under each rule set: the flash rules open by a wider disc, the polymer ones by a
// narrower one.
void BM_CheckDefaultSealByRules(benchmark::State &state)
{
    const SealDocument doc;
    const CheckRules rules = builtInRules().at(int(state.range(0)));
    for (auto _ : state) {
        const CheckResult r = checkDesign(doc, rules);
        benchmark::DoNotOptimize(r.findings.data());
    }
    state.SetLabel(rules.key.toStdString());
}
BENCHMARK(BM_CheckDefaultSealByRules)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The render alone at the check's size, for comparison.
void BM_RenderThreeRingsAtCheckSize(benchmark::State &state)
{
    SealDocument doc = threeRings();
    QImage picture(2000, 2000, QImage::Format_RGB32);
    for (auto _ : state) {
        preview(doc, picture, false);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_RenderThreeRingsAtCheckSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Batch100Png600Dpi(benchmark::State &state)
{
    QByteArray csv = "file,ring1.top\n";
    for (int i = 0; i < 100; ++i)
        csv += "s" + QByteArray::number(i) + ",ООО НОМЕР " + QByteArray::number(i) + "\n";
    QString error;
    const BatchPlan plan = *planBatch(*readCsv(csv, &error), &error);
    const SealDocument base = *buildTemplate(QStringLiteral("documents"));
    QTemporaryDir dir;
    BatchOptions options;
    options.folder = dir.path();
    options.dpi = 600;
    options.threads = int(state.range(0));
    for (auto _ : state) {
        const BatchResult r = renderBatch(base, plan, options);
        if (r.written != 100)
            state.SkipWithError("not every seal was written");
    }
    state.counters["seals_per_s"] = benchmark::Counter(100.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Batch100Png600Dpi)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
