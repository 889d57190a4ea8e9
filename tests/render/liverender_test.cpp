/*
 * Checks LiveRenderer's scheduling. request draws at once and emits rendered before returning
 * while nothing is timed yet or the last render stayed within FrameBudget; otherwise it hands the
 * work to a worker, and busy() turns true. Meanwhile a newer request replaces the waiting one, and
 * an overtaken result is never shown. Each picture shown must equal preview drawn directly on an
 * image of the same size and format.
 */
#include "geometry/contour.h"
#include "render/liverender.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The expected picture comes from the same preview call with false as its third argument, on a new
// image of the shape's size and format, so the renderer's output must match it pixel for pixel.
QImage previewOf(const SealDocument &doc, QSize size, QImage::Format format)
{
    QImage picture(size, format);
    preview(doc, picture, false);
    return picture;
}

// A frame of pictures on a rectangle drawn 2800 pixels wide: far slower than a frame.
SealDocument slowDesign(uint32_t colour)
{
    SealDocument doc;
    // The picture frame this box switches on is what makes a 2800-pixel render overrun the frame
    // budget.
    doc.controls.checkBox[1] = true;
    doc.shapeKind = ShapeKind::Rectangle;
    doc.semiAxisXMm = 19;
    doc.semiAxisYMm = 12;
    buildRectangle(doc.outlineNodes, doc.outlineNodeCount, 19, 12);
    // Frame and ink both take the given colour, so each request's picture differs and the test can
    // tell which request was shown.
    doc.frameColor = colour;
    doc.inkColor = colour;
    return doc;
}

} // namespace

TEST(LiveRenderer, AFastRenderIsDrawnAtOnceWithItsWorkingValues)
{
    LiveRenderer renderer;
    std::vector<std::pair<QImage, PreviewOutcome>> shown;
    QObject::connect(&renderer, &LiveRenderer::rendered, [&](const QImage &picture, const PreviewOutcome &outcome) {
        shown.emplace_back(picture, outcome);
    });
    SealDocument doc;
    doc.outlineRadiusMm = 3;
    // The shape only lends its size and format; the picture shown keeps RGB16.
    const QImage shape(140, 140, QImage::Format_RGB16);
    renderer.request(doc, shape);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(renderer.busy());
    const QImage &picture = shown[0].first;
    EXPECT_EQ(picture.format(), QImage::Format_RGB16);
    EXPECT_EQ(picture, previewOf(doc, shape.size(), shape.format()));
    EXPECT_EQ(shown[0].second.result, PreviewResult::Drawn);
    // The outcome carries the render's own working radius, 19, not the 3 set in the document.
    EXPECT_EQ(shown[0].second.working.outlineRadiusMm, 19.0);
}

TEST(LiveRenderer, SlowRendersRunAwayFromTheCallerAndStaleRequestsAreDropped)
{
    LiveRenderer renderer;
    std::vector<QImage> shown;
    QObject::connect(&renderer, &LiveRenderer::rendered,
                     [&](const QImage &picture, const PreviewOutcome &) { shown.push_back(picture); });
    const QImage shape(2800, 2800, QImage::Format_RGB16);

    renderer.request(slowDesign(0x000080), shape); // nothing known yet: drawn at once
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_GT(renderer.lastRenderMs(), double(LiveRenderer::FrameBudget.count()))
        << "the design must be slow for this test";

    // The previous render took longer than FrameBudget, so this one goes to the worker and
    // rendered has not fired yet.
    renderer.request(slowDesign(0x008000), shape);
    EXPECT_TRUE(renderer.busy()) << "a slow render runs on the worker thread";
    EXPECT_EQ(shown.size(), 1u);
    renderer.request(slowDesign(0x800000), shape); // waits
    renderer.request(slowDesign(0x808080), shape); // replaces the waiting one
    EXPECT_EQ(shown.size(), 1u);

    // QTRY keeps the event loop turning, so the worker's result, arriving as a queued signal, can
    // be delivered; 30 s bounds the wait.
    QTRY_COMPARE_WITH_TIMEOUT(renderer.busy(), false, 30000);
    // The running render's picture was stale by the time it finished; only the newest shows.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], previewOf(slowDesign(0x808080), shape.size(), shape.format()));
}

TEST(LiveRenderer, AnAtOnceRequestDrawsNowAndMakesTheRunningRenderStale)
{
    LiveRenderer renderer;
    std::vector<QImage> shown;
    QObject::connect(&renderer, &LiveRenderer::rendered,
                     [&](const QImage &picture, const PreviewOutcome &) { shown.push_back(picture); });
    const QImage shape(2800, 2800, QImage::Format_RGB16);
    renderer.request(slowDesign(0x000080), shape);
    ASSERT_GT(renderer.lastRenderMs(), double(LiveRenderer::FrameBudget.count()));
    renderer.request(slowDesign(0x008000), shape);
    ASSERT_TRUE(renderer.busy());
    renderer.request(slowDesign(0x800000), shape); // waits, then is overtaken

    const QImage small(140, 140, QImage::Format_RGB16);
    // The true argument forces a synchronous draw even while the worker is busy.
    renderer.request(SealDocument(), small, true);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], previewOf(SealDocument(), small.size(), small.format()));

    QTRY_COMPARE_WITH_TIMEOUT(renderer.busy(), false, 30000);
    // This gives any late queued emission time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(shown.size(), 2u) << "neither the running nor the waiting render shows after it";
}
