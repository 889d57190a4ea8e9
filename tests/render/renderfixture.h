#pragma once
// Helpers for tests that look at rendered pixels.

#include "document/sealdocument.h"
#include "render/rendercontext.h"

#include <QImage>
#include <cmath>
#include <memory>

namespace velunor::test {

inline bool isInk(const QImage &img, int x, int y)
{
    return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

// A white square target with a render context over it, as preview sets one up.
struct RenderFixture {
    explicit RenderFixture(int side = 1000) : image(side, side, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        canvas = std::make_unique<RasterCanvas>(image);
        ctx = std::make_unique<RenderContext>(doc, *canvas, ProgressCallback());
        ctx->targetCentreX = side / 2;
        ctx->targetCentreY = side / 2;
        ctx->targetSizePx = side;
    }

    // Whether the pixel at distance r (pixels) from the centre, straight to the right, is ink.
    bool inkAtRadius(double r) const
    {
        const int c = image.width() / 2;
        return isInk(image, c + int(std::floor(r)), c);
    }

    SealDocument doc;
    QImage image;
    std::unique_ptr<RasterCanvas> canvas;
    std::unique_ptr<RenderContext> ctx;
};

// Number of separate ink runs along a row between two columns.
inline int inkRunsInRow(const QImage &img, int y, int x0, int x1)
{
    int runs = 0;
    bool inRun = false;
    for (int x = x0; x <= x1; ++x) {
        const bool ink = isInk(img, x, y);
        if (ink && !inRun)
            ++runs;
        inRun = ink;
    }
    return runs;
}

inline int inkRunsInColumn(const QImage &img, int x, int y0, int y1)
{
    int runs = 0;
    bool inRun = false;
    for (int y = y0; y <= y1; ++y) {
        const bool ink = isInk(img, x, y);
        if (ink && !inRun)
            ++runs;
        inRun = ink;
    }
    return runs;
}

} // namespace velunor::test
