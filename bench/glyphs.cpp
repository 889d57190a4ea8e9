// Drawing one ring of seal text: 120 glyphs around a circle, at the live preview's size (cells of
// about 4 pixels) and at the size of a 2800-pixel seal raster. Each iteration is one render: a
// fresh renderer, so the drift is measured again for every face.
#include "render/glyphrenderer.h"
#include "render/starkinds.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

using namespace velunor;

namespace {

constexpr int GlyphCount = 120;

std::vector<GlyphRecord> ringText()
{
    const QString text = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ «ПЕЧАТИ И ШТАМПЫ» ИНН 7701234567 ");
    std::vector<GlyphRecord> glyphs;
    for (int i = 0; i < GlyphCount; ++i) {
        GlyphRecord g;
        g.setFontName(i % 3 == 0 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
        g.ch = text.at(i % text.size());
        g.sizeMm = 3.0;
        g.bold = i % 7 == 0;
        if (i % 20 == 19)
            applyStarKind(g, 1 + i / 20);
        glyphs.push_back(g);
    }
    return glyphs;
}

void drawRing(benchmark::State &state)
{
    const int sizePx = int(state.range(0));
    const std::vector<GlyphRecord> glyphs = ringText();
    QImage target(sizePx, sizePx, QImage::Format_RGB32);
    for (auto _ : state) {
        target.fill(Qt::white);
        GlyphRenderer renderer(40, 0x000000);
        QPainter painter(&target);
        for (int i = 0; i < GlyphCount; ++i) {
            const double a = std::numbers::pi / 2 - 2 * std::numbers::pi * i / GlyphCount;
            GlyphPlacement p;
            p.sizePx = sizePx;
            p.position = 1;
            p.angle = a - std::numbers::pi / 2;
            p.x = int(sizePx / 2 + std::cos(a) * 0.45 * sizePx);
            p.y = int(sizePx / 2 - std::sin(a) * 0.45 * sizePx);
            renderer.putchar(glyphs[size_t(i)], p, painter);
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * GlyphCount);
}

} // namespace

// 60 px for 40 mm: a 3 mm glyph has a 4-pixel cell. 2800 px: the final raster.
BENCHMARK(drawRing)->Arg(60)->Arg(2800)->Unit(benchmark::kMillisecond);
