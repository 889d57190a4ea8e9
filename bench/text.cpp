// A seal with three rings of text and a three-line centre block, at preview and raster sizes.
#include "document/sealdocument.h"
#include "render/preview.h"

#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

SealDocument textSeal()
{
    SealDocument doc;
    const QString ring = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ"); // 40 characters
    doc.topText.setPlainText(ring + QLatin1Char('\n') + ring + QLatin1Char('\n') + ring);
    doc.bottomText.setPlainText(QStringLiteral("* РОМАШКА *"));
    doc.centreText.setPlainText(QStringLiteral("ДЛЯ\nДОКУМЕНТОВ\nОГРН 1234567890123"));
    doc.centreMmPerPoint = 0.2;
    doc.pictureEnabled = {0, 0, 0, 0, 0};
    return doc;
}

void BM_TextSeal(benchmark::State &state)
{
    SealDocument doc = textSeal();
    const int side = int(state.range(0));
    QImage target(side, side, QImage::Format_RGB16);
    for (auto _ : state) {
        preview(doc, target, side > 140);
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(BM_TextSeal)->Arg(140)->Arg(2800)->Unit(benchmark::kMillisecond);
