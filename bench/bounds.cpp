// The most a design file can hold, at the bounds of text/rtfcodec.h and check/checkbudget.h:
// every text at its character bound (10000 a text, lines of 2000) exported to PDF and SVG and
// drawn at 1000 px, and the check of the most letters it takes (fifty rings on both sides, 12000
// letters). Goal: each under 10 s and 1 GB; what is beyond is refused in well under a second.
#include "check/checkrules.h"
#include "check/designcheck.h"
#include "document/sealdocument.h"
#include "output/sealexport.h"
#include "render/preview.h"
#include "text/rtfcodec.h"

#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

// `count` lines of `chars` letters in every text, in letters small enough to lie on the seal.
SealDocument fullTexts(int count, int chars, double mmPerPoint)
{
    SealDocument doc;
    QString text;
    for (int n = 0; n < count; ++n) {
        for (int i = 0; i < chars; ++i)
            text += QChar(u'А' + (i * 7 + n) % 32);
        text += QLatin1Char('\n');
    }
    doc.topText.setPlainText(text);
    doc.bottomText.setPlainText(text);
    for (int n = 1; n <= count; ++n) {
        doc.ringLine(n).topIndentMm = 0.03;
        doc.ringLine(n).bottomIndentMm = 0.03;
    }
    doc.ringMmPerPoint = mmPerPoint;
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    return doc;
}

SealDocument atTheTextBounds()
{
    SealDocument doc = fullTexts(MaxRichTextChars / MaxRichTextLineChars, MaxRichTextLineChars, 0.05);
    doc.centreText.setPlainText(
        fullTexts(MaxRichTextChars / MaxRichTextLineChars, MaxRichTextLineChars, 0.05).topText.plainText());
    return doc;
}

void exportAtTheBounds(benchmark::State &state, ExportFormat format)
{
    const SealDocument doc = atTheTextBounds();
    ExportOptions options;
    options.format = format;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportSeal(doc, QImage(), options));
}

void BM_PdfAtTheTextBounds(benchmark::State &state)
{
    exportAtTheBounds(state, ExportFormat::Pdf);
}
BENCHMARK(BM_PdfAtTheTextBounds)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SvgAtTheTextBounds(benchmark::State &state)
{
    exportAtTheBounds(state, ExportFormat::Svg);
}
BENCHMARK(BM_SvgAtTheTextBounds)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RenderAtTheTextBounds(benchmark::State &state)
{
    const SealDocument design = atTheTextBounds();
    QImage target(1000, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        SealDocument doc = design;
        preview(doc, target, true);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RenderAtTheTextBounds)->Unit(benchmark::kMillisecond)->Iterations(1);

// 50 × 120 letters on both sides: the most letters the check takes.
void BM_CheckMostLetters(benchmark::State &state)
{
    const SealDocument doc = fullTexts(50, 120, 0.006);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkDesign(doc, rubberRules()));
}
BENCHMARK(BM_CheckMostLetters)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fifty full rings on both sides.
void BM_CheckFiftyFullRings(benchmark::State &state)
{
    const SealDocument doc = fullTexts(50, 45, 0.015);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkDesign(doc, rubberRules()));
}
BENCHMARK(BM_CheckFiftyFullRings)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
