#include "render/preview.h"

#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "geometry/units.h"
#include "render/centrepictures.h"
#include "render/rastersealcanvas.h"
#include "render/rendercontext.h"
#include "render/renderlog.h"
#include "render/strokes.h"
#include "render/textlayers.h"

#include <algorithm>
#include <cmath>

namespace velunor {

bool outlineIsSet(const SealDocument &doc)
{
    if (!doc.outlineFixed && doc.shapeKind > ShapeKind::Polyline)
        return false;
    if (doc.shapeKind == ShapeKind::Polyline &&
        (doc.outlineNodeCount == 0 || (doc.polylineRubberBand && doc.outlineNodeCount == 1)))
        return false;
    return true;
}

namespace {

// The outline the lines follow, in pixels of the render, for pointing at them in the drawing.
void logOutline(const SealDocument &doc, const SealCanvas &canvas, RenderLog &log)
{
    const double cx = canvas.width() / 2, cy = canvas.height() / 2;
    const int32_t side = 2 * std::min(canvas.width() / 2, canvas.height() / 2);
    log.pixelsPerMm = doc.sealSizeMm > 0 ? double(side) / doc.sealSizeMm : 0;
    auto pixel = [&](double xMm, double yMm) {
        return QPointF(cx + xMm * log.pixelsPerMm, cy + yMm * log.pixelsPerMm);
    };
    log.outline.clear();
    if (ShapeKind::isRound(doc.shapeKind)) {
        const double semiX = doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisXMm;
        const double semiY = doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisYMm;
        constexpr int Samples = 720;
        for (int i = 0; i < Samples; ++i) {
            const double t = 2 * M_PI * i / Samples;
            log.outline << pixel(semiX * std::cos(t), semiY * std::sin(t));
        }
    } else {
        const int n = drawnSegmentCount(doc);
        for (int j = 1; j <= n && j < int(doc.outlineNodes.size()); ++j)
            log.outline << pixel(doc.outlineNodes[size_t(j)].x1Mm, doc.outlineNodes[size_t(j)].y1Mm);
    }
}

// The live preview redraws a small picture many times: its 32-bit drawing buffer is kept for the
// next redraw of the same size (per thread, as renders may run off the user-interface thread).
// Large buffers (the final raster) are not kept.
constexpr qsizetype KeptBufferPixels = 1024 * 1024;
thread_local QImage keptBuffer;

QImage drawingBuffer(QSize size)
{
    if (keptBuffer.size() == size) {
        QImage buffer = std::move(keptBuffer);
        keptBuffer = QImage();
        return buffer;
    }
    return QImage(size, QImage::Format_RGB32);
}

void keepDrawingBuffer(QImage buffer)
{
    if (qsizetype(buffer.width()) * buffer.height() <= KeptBufferPixels)
        keptBuffer = std::move(buffer);
}

void compose(RenderContext &ctx)
{
    const SealDocument &doc = ctx.doc;
    const bool framePictures = doc.frameFromPictures();

    ctx.progressStageLabel = QStringLiteral("Наложение рамки: ");
    ctx.ringOffsetLimitMm = 2147483647.0;
    StrokeArgs frame;
    frame.picture = &doc.framePicture;
    frame.pictureCount = doc.pictureFrameCount;
    frame.width1Mm = framePictures ? doc.pictureFrameThicknessMm : doc.frameLine1Mm;
    frame.width2Mm = doc.frameLine2Mm;
    frame.startMm = 0;
    frame.gapMm = doc.frameGapMm;
    frame.colour = doc.frameColor;
    frame.fromPictures = framePictures;
    frame.record = doc.pictureFrameBlock();
    lineit(ctx, frame);
    if (ctx.strokeLog) {
        if (framePictures) {
            ctx.strokeLog->push_back({PlacedStroke::FrameLine, 0, 0, frame.width1Mm});
        } else {
            ctx.strokeLog->push_back({PlacedStroke::FrameLine, 1, 0, frame.width1Mm});
            ctx.strokeLog->push_back({PlacedStroke::FrameLine, 2, frame.width1Mm + frame.gapMm, frame.width2Mm});
        }
    }

    putalllines(ctx);

    ctx.progressStageLabel = QStringLiteral("Наложение линии обвода: ");
    if (ctx.ringOffsetMm < ctx.ringOffsetLimitMm) {
        StrokeArgs inner;
        inner.picture = &doc.framePicture;
        inner.pictureCount = doc.pictureFrameCount;
        inner.width1Mm = doc.centreOutlineMm;
        inner.startMm = ctx.ringOffsetMm;
        inner.colour = doc.pictureColor[0];
        inner.record = doc.pictureFrameBlock();
        lineit(ctx, inner);
        if (ctx.strokeLog)
            ctx.strokeLog->push_back({PlacedStroke::InnerLine, 0, inner.startMm, inner.width1Mm});
    }
    if (ctx.freeCentreOffsetMm)
        *ctx.freeCentreOffsetMm = ctx.ringOffsetMm;
    // The centre block is measured from the inner edge of the last ring, drawn line or not.
    ctx.ringOffsetMm -= doc.centreOutlineMm;

    ctx.progressStageLabel = QStringLiteral("Наложение центральных рисунков: ");
    // The centre block sits on the seal's centre. A polyline's rings stop where the outline has
    // no room left inside, which need not be around that point: the block also needs that much
    // room around the centre.
    const bool centreRoom = doc.shapeKind != ShapeKind::Polyline || ctx.ringOffsetMm < ctx.working.outlineRadiusMm;
    if (ctx.ringOffsetMm < ctx.ringOffsetLimitMm && centreRoom)
        putpicture(ctx);
    if (ctx.ringOffsetMm < ctx.ringOffsetLimitMm && centreRoom)
        putcenlines(ctx);
}

} // namespace

PreviewOutcome composeSeal(const SealDocument &doc, SealCanvas &canvas, bool final, const ProgressCallback &progress,
                           RenderLog *log)
{
    if (!outlineIsSet(doc) || canvas.width() <= 0 || canvas.height() <= 0)
        return {PreviewResult::NotDrawn, RenderWorkingValues::of(doc)};
    RenderContext ctx(doc, canvas, final ? progress : ProgressCallback());
    if (log) {
        ctx.placementLog = &log->glyphs;
        ctx.pictureLog = &log->pictures;
        ctx.strokeLog = &log->strokes;
        logOutline(doc, canvas, *log);
        ctx.stretchLog = &log->stretches;
        ctx.freeCentreOffsetMm = &log->freeCentreOffsetMm;
    }

    canvas.fill(White);
    PreviewResult result = PreviewResult::Blank;
    const bool elliptic = ShapeKind::isRound(doc.shapeKind);
    if (doc.outlineNodeCount > 0 || elliptic) {
        ctx.targetCentreX = canvas.width() / 2;
        ctx.targetCentreY = canvas.height() / 2;
        ctx.targetSizePx = std::min(canvas.width(), canvas.height());
        ctx.ringOffsetMm = 0;
        ctx.working.finalRender = final;
        ctx.working.outlineRadiusMm = getradius(doc, ctx.segmentCount());
        compose(ctx);
        ctx.finishText();
        ctx.progress.clear();
        if (doc.subPictureEnabled())
            overlaySubPicture(ctx);
        result = PreviewResult::Drawn;
    }
    canvas.finish();
    return {result, ctx.working};
}

PreviewOutcome preview(const SealDocument &doc, QImage &target, bool final, const ProgressCallback &progress,
                       RenderLog *log)
{
    if (!outlineIsSet(doc) || target.isNull())
        return {PreviewResult::NotDrawn, RenderWorkingValues::of(doc)};

    // A 32-bit target is drawn on in place. Others (the preview and the final raster are 16-bit
    // pictures) are drawn on a 32-bit picture and converted at the end; every pixel is painted
    // afresh, so that picture need not hold the target's old content.
    const QImage::Format targetFormat = target.format();
    const bool inPlace = targetFormat == QImage::Format_RGB32 || targetFormat == QImage::Format_ARGB32;
    QImage scratch;
    if (!inPlace)
        scratch = drawingBuffer(target.size());
    QImage &work = inPlace ? target : scratch;
    RasterCanvas raster(work);
    RasterSealCanvas canvas(raster);
    const PreviewOutcome outcome = composeSeal(doc, canvas, final, progress, log);
    if (!inPlace) {
        target = scratch.convertToFormat(targetFormat);
        keepDrawingBuffer(std::move(scratch));
    }
    return outcome;
}

QImage showramka(const SealDocument &doc)
{
    QImage img(81, 31, QImage::Format_RGB32);
    RasterCanvas canvas(img);
    canvas.fill(White);
    canvas.setColour(doc.frameColor);
    const double sum = doc.frameLine1Mm + doc.frameLine2Mm + doc.frameGapMm;
    if (sum > 0) {
        const int h1 = roundHalfEven(31 * doc.frameLine1Mm / sum);
        const int h2 = roundHalfEven(31 * (doc.frameLine1Mm + doc.frameGapMm) / sum);
        canvas.quad({0, h1}, {0, 0}, {81, 0}, {81, h1});
        canvas.quad({0, h2}, {81, h2}, {81, 31}, {0, 31});
    }
    return img;
}

} // namespace velunor
