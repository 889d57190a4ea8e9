#pragma once
// A render fixture that also logs every glyph placed.

#include "renderfixture.h"

#include <vector>

namespace velunor::test {

struct TextFixture : RenderFixture {
    explicit TextFixture(int side = 1000) : RenderFixture(side) { ctx->placementLog = &placed; }

    std::vector<RenderContext::PlacedGlyph> placed;
};

} // namespace velunor::test
