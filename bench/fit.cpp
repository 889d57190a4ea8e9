// "Вписать" held to the check: fitting the ring line of a 40 mm seal whose organisation name is
// too long, until the rubber rule set passes (each trial is one run of the check).
#include "check/checkrules.h"
#include "document/sealdocument.h"
#include "fit/provenfit.h"
#include "text/richtext.h"

#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

SealDocument longRing()
{
    SealDocument doc;
    doc.pictureEnabled.fill(0);
    CharStyle style;
    style.fontName = QStringLiteral("DejaVu Sans");
    style.pointSize = 14;
    style.bold = true;
    doc.topText.clear(style);
    doc.topText.append(QStringLiteral("АКЦИОНЕРНОЕ ОБЩЕСТВО СТРОИТЕЛЬНАЯ КОМПАНИЯ СЕВЕР"), style);
    doc.bottomText.clear(style);
    doc.bottomText.append(QStringLiteral("г. ВОЛОГДА"), style);
    doc.centreText.clear();
    return doc;
}

void BM_FitRingLine(benchmark::State &state)
{
    const SealDocument doc = longRing();
    const CheckRules rules = builtInRules().at(2); // "Полимер"
    bool passed = false;
    for (auto _ : state) {
        SealDocument fitted = doc;
        const FitReport report = fitRingLineToRules(fitted, 1, rules);
        passed = report.passed;
        state.counters["width"] = fitted.ringLine(1).charWidthPercent;
    }
    state.counters["passed"] = passed;
}
BENCHMARK(BM_FitRingLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
