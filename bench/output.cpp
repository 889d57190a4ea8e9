// Encoding the seal for files: the command line's PNG and BMP, export's 16-bit BMP and JPEG.
#include "document/sealdocument.h"
#include "output/bmpwriter.h"
#include "output/pictureexport.h"
#include "output/pngwriter.h"
#include "render/preview.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

using namespace velunor;

namespace {

const QImage &seal32()
{
    static const QImage image = [] {
        SealDocument doc;
        QImage target(2800, 2800, QImage::Format_RGB32);
        target.fill(Qt::white);
        preview(doc, target, true);
        return target;
    }();
    return image;
}

// The command line's PNG: a palette of 1 or 8 bits for a seal.
void BM_CliPng(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writePng(seal32(), buffer);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_CliPng)->Unit(benchmark::kMillisecond);

// The same picture as a 24-bit PNG, as Qt writes a 32-bit picture.
void BM_Png24(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        seal32().save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Png24)->Unit(benchmark::kMillisecond);

void BM_CliBmp(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray bytes = writeBmp(seal32());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_CliBmp)->Unit(benchmark::kMillisecond);

void BM_ExportBmp16(benchmark::State &state)
{
    const QImage raster = seal32().convertToFormat(QImage::Format_RGB555);
    for (auto _ : state) {
        const QByteArray bytes = encodePicture(raster, PictureFormat::Bmp16);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ExportBmp16)->Unit(benchmark::kMillisecond);

void BM_ExportJpeg(benchmark::State &state)
{
    const QImage raster = seal32().convertToFormat(QImage::Format_RGB555);
    for (auto _ : state) {
        const QByteArray bytes = encodePicture(raster, PictureFormat::Jpeg);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ExportJpeg)->Unit(benchmark::kMillisecond);

} // namespace
