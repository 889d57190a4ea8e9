// Saving and loading a full design: 50 ring lines of text on both sides, centre text and five
// 300 × 300 centre pictures.
#include "document/parameterfile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

SealDocument fullDesign()
{
    SealDocument d;
    QString top, bottom;
    for (int n = 1; n <= RingLineCount; ++n) {
        top += QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ %1\n").arg(n);
        bottom += QStringLiteral("г. Москва * ОГРН 10277001321%1\n").arg(n, 2, 10, QLatin1Char('0'));
    }
    CharStyle bold;
    bold.bold = true;
    bold.fontName = QStringLiteral("Times New Roman");
    d.topText.clear();
    d.topText.append(top, bold);
    d.bottomText.setPlainText(bottom);
    d.centreText.setPlainText(QStringLiteral("Для\nдокументов"));
    const QImage::Format formats[] = {QImage::Format_Mono, QImage::Format_RGB32, QImage::Format_RGB555,
                                      QImage::Format_Mono, QImage::Format_RGB32};
    for (int s = 0; s < PictureSlotCount; ++s) {
        QImage img(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                img.setPixel(x, y,
                             ((x - 150) * (x - 150) + (y - 150) * (y - 150) < 140 * 140) ? qRgb(x, y, s * 40)
                                                                                         : qRgb(255, 255, 255));
        d.pictureBitmaps[size_t(s)] = img.convertToFormat(formats[s]);
    }
    return d;
}

void BM_SaveParameterFile(benchmark::State &state)
{
    const SealDocument doc = fullDesign();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.v80"));
    for (auto _ : state) {
        if (!saveParameterFile(doc, path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveParameterFile)->Unit(benchmark::kMillisecond);

void BM_LoadParameterFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.v80"));
    if (!saveParameterFile(fullDesign(), path)) {
        state.SkipWithError("save failed");
        return;
    }
    SealDocument doc;
    for (auto _ : state) {
        if (!loadParameterFile(path, doc))
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadParameterFile)->Unit(benchmark::kMillisecond);

} // namespace
