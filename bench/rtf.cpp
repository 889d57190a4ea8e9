// Reading and writing the rich text of a busy editor: 50 lines of 40 characters whose
// face, size, style, colour and character set change every few characters.
#include "text/rtfcodec.h"

#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

RichText busyText()
{
    const QString cyrillic = QStringLiteral("ПЕЧАТЬ ООО «РОМАШКА» г. Москва ИНН 7701 ");
    RichText text;
    for (int line = 0; line < 50; ++line) {
        for (int k = 0; k < 40; k += 5) {
            CharStyle s;
            s.fontName = (k / 5) % 2 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
            s.charset = (k / 5) % 3 == 2 ? 0 : 204;
            s.pointSize = 10 + (line + k) % 7 * 0.5;
            s.bold = k % 10 == 0;
            s.italic = line % 2 == 0;
            s.underline = k == 20;
            s.autoColor = k % 15 != 0;
            s.color = s.autoColor ? 0 : uint32_t(0x0000FF << (k % 3 * 8));
            text.append(cyrillic.mid(k, 5), s);
        }
        if (line < 49)
            text.append(QStringLiteral("\n"), CharStyle());
    }
    return text;
}

void BM_WriteRtf(benchmark::State &state)
{
    const RichText text = busyText();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRtf(text));
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMicrosecond);

void BM_ReadRtf(benchmark::State &state)
{
    const QByteArray rtf = writeRtf(busyText());
    for (auto _ : state)
        benchmark::DoNotOptimize(readRtf(rtf));
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMicrosecond);

} // namespace
