// Contour walking: getline runs up to four times per stroke, getradius once per render.
#include "document/sealdocument.h"
#include "geometry/contour.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>

using namespace velunor;

namespace {

// A closed, wavy 999-segment polyline around the centre, like a hand-drawn outline.
void buildWavyOutline(OutlineTable &nodes, int32_t &count)
{
    constexpr int32_t n = 999;
    auto point = [](int32_t k) {
        const double a = 2 * std::numbers::pi * k / n;
        const double r = 18 + 0.8 * std::sin(17 * a);
        return std::pair{r * std::cos(a), r * std::sin(a)};
    };
    for (int32_t k = 0; k < n; ++k) {
        const auto [x1, y1] = point(k);
        const auto [x2, y2] = k + 1 == n ? point(0) : point(k + 1);
        nodes[size_t(k + 1)] = {x1, y1, x2, y2};
    }
    count = n;
}

void BM_GetlineMitred(benchmark::State &state)
{
    OutlineTable source{}, result{};
    int32_t count = 0;
    buildWavyOutline(source, count);
    for (auto _ : state) {
        getline(source, count, false, 1.5, result);
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GetlineMitred);

void BM_GetlineSeparate(benchmark::State &state)
{
    OutlineTable source{}, result{};
    int32_t count = 0;
    buildWavyOutline(source, count);
    for (auto _ : state) {
        getline(source, count, true, 1.5, result);
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GetlineSeparate);

void BM_GetradiusPolygon100(benchmark::State &state)
{
    SealDocument doc;
    doc.shapeKind = ShapeKind::RegularPolygon;
    doc.radiusMm = 19;
    buildRegularPolygon(doc.outlineNodes, doc.outlineNodeCount, 100, doc.radiusMm, PolygonNumbering::Typed);
    for (auto _ : state)
        benchmark::DoNotOptimize(getradius(doc));
}
BENCHMARK(BM_GetradiusPolygon100);

} // namespace
