#pragma once
// A render context over a white target with a log of every glyph placed.

#include "document/sealdocument.h"
#include "render/rendercontext.h"

#include <memory>

namespace velunor::test {

struct TextFixture {
    explicit TextFixture(int side = 1000) : image(side, side, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        canvas = std::make_unique<RasterCanvas>(image);
        ctx = std::make_unique<RenderContext>(doc, *canvas, ProgressCallback());
        ctx->targetCentreX = side / 2;
        ctx->targetCentreY = side / 2;
        ctx->targetSizePx = side;
        ctx->placementLog = &placed;
    }

    SealDocument doc;
    QImage image;
    std::unique_ptr<RasterCanvas> canvas;
    std::unique_ptr<RenderContext> ctx;
    std::vector<RenderContext::PlacedGlyph> placed;
};

} // namespace velunor::test
