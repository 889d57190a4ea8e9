#include "render/preview.h"

#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "render/centrepictures.h"
#include "render/rastersealcanvas.h"
#include "render/rendercontext.h"
#include "render/renderlog.h"
#include "render/strokes.h"
#include "render/textlayers.h"
#include "geometry/units.h"

#include <algorithm>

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

void compose(RenderContext &ctx)
{
    SealDocument &doc = ctx.doc;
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
    }
    if (ctx.freeCentreOffsetMm)
        *ctx.freeCentreOffsetMm = ctx.ringOffsetMm;
    // The centre block is measured from the inner edge of the last ring, drawn line or not.
    ctx.ringOffsetMm -= doc.centreOutlineMm;

    ctx.progressStageLabel = QStringLiteral("Наложение центральных рисунков: ");
    // The centre block sits on the seal's centre. A polyline's rings stop where the outline has
    // no room left inside, which need not be around that point: the block also needs that much
    // room around the centre.
    const bool centreRoom = doc.shapeKind != ShapeKind::Polyline || ctx.ringOffsetMm < doc.outlineRadiusMm;
    if (ctx.ringOffsetMm < ctx.ringOffsetLimitMm && centreRoom)
        putpicture(ctx);
    if (ctx.ringOffsetMm < ctx.ringOffsetLimitMm && centreRoom)
        putcenlines(ctx);
}

} // namespace

PreviewResult composeSeal(SealDocument &doc, SealCanvas &canvas, bool final, const ProgressCallback &progress,
                          RenderLog *log)
{
    if (!outlineIsSet(doc) || canvas.width() <= 0 || canvas.height() <= 0)
        return PreviewResult::NotDrawn;
    RenderContext ctx(doc, canvas, final ? progress : ProgressCallback());
    if (log) {
        ctx.placementLog = &log->glyphs;
        ctx.stretchLog = &log->stretches;
        ctx.freeCentreOffsetMm = &log->freeCentreOffsetMm;
    }

    canvas.fill(White);
    PreviewResult result = PreviewResult::Blank;
    const bool elliptic = ShapeKind::isRound(doc.shapeKind);
    if (doc.outlineNodeCount > 0 || elliptic) {
        // The segment still following the mouse is not drawn; the count is restored after.
        const int32_t savedCount = doc.outlineNodeCount;
        doc.outlineNodeCount = std::clamp(doc.outlineNodeCount - (doc.polylineOpenEnd ? 1 : 0), 0,
                                          OutlineTableSize - 2);
        ctx.targetCentreX = canvas.width() / 2;
        ctx.targetCentreY = canvas.height() / 2;
        ctx.targetSizePx = std::min(canvas.width(), canvas.height());
        ctx.ringOffsetMm = 0;
        doc.finalRender = final;
        doc.outlineRadiusMm = getradius(doc);
        compose(ctx);
        ctx.finishText();
        doc.outlineNodeCount = savedCount;
        ctx.progress.clear();
        if (doc.subPictureEnabled())
            overlaySubPicture(ctx);
        result = PreviewResult::Drawn;
    }
    canvas.finish();
    return result;
}

PreviewResult preview(SealDocument &doc, QImage &target, bool final, const ProgressCallback &progress,
                      RenderLog *log)
{
    if (!outlineIsSet(doc) || target.isNull())
        return PreviewResult::NotDrawn;

    // Draw on a 32-bit copy when the target has another format (the preview and the final
    // raster are 16-bit pictures), and convert back at the end.
    const QImage::Format targetFormat = target.format();
    QImage work = target;
    makeDrawable(work);
    RasterCanvas raster(work);
    RasterSealCanvas canvas(raster);
    const PreviewResult result = composeSeal(doc, canvas, final, progress, log);
    target = targetFormat == work.format() ? work : work.convertToFormat(targetFormat);
    return result;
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
