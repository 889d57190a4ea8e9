#include "render/centrepictures.h"

#include "document/sealdocument.h"
#include "geometry/units.h"
#include "render/rendercontext.h"

namespace velunor {

void putpicture(RenderContext &ctx)
{
    const SealDocument &doc = ctx.doc;
    int enabled = 0;
    for (uint8_t e : doc.pictureEnabled)
        enabled += e ? 1 : 0;
    const int32_t S = ctx.targetSizePx;

    int k = 0;
    for (int slot = 0; slot < PictureSlotCount; ++slot) {
        if (!doc.pictureEnabled[size_t(slot)])
            continue;
        ++k;
        if (ctx.progress.active())
            ctx.progress.report(ctx.progressStageLabel, k * 100 / enabled);

        const QImage &bitmap = doc.pictureBitmaps[size_t(slot)];
        int64_t a, b;
        if (doc.pictureAutoSize[size_t(slot)]) {
            const int64_t D = mmtop(S, 2 * (ctx.working.outlineRadiusMm - ctx.ringOffsetMm), doc.sealSizeMm);
            b = D * doc.pictureHeightPercent[size_t(slot)] / 100;
            a = D * doc.pictureWidthPercent[size_t(slot)] / 100;
        } else {
            b = int64_t(bitmap.height()) * doc.pictureHeightPercent[size_t(slot)] / 100;
            a = int64_t(bitmap.width()) * doc.pictureWidthPercent[size_t(slot)] / 100;
        }
        // Nothing to place, or a size no target could show (a damaged design).
        if (a <= 0 || b <= 0 || a > 16 * int64_t(S) + 16 || b > 16 * int64_t(S) + 16)
            continue;

        // The mask scaled to a × b and coloured (ink becomes G), straight into its place.
        const uint32_t G = doc.pictureColor[size_t(slot)] != 0 ? doc.pictureColor[size_t(slot)] : doc.inkColor;
        const int32_t left =
            clampPixel(mmToPixel(ctx.targetCentreX, S, doc.pictureOffsetXMm[size_t(slot)], doc.sealSizeMm) - a / 2);
        const int32_t top =
            clampPixel(mmToPixel(ctx.targetCentreY, S, doc.pictureOffsetYMm[size_t(slot)], doc.sealSizeMm) - b / 2);
        ctx.canvas.stretchInk(bitmap, QRect(left, top, int(a), int(b)), G);
        if (ctx.pictureLog)
            ctx.pictureLog->push_back({slot + 1, QRectF(left, top, double(a), double(b))});
    }
}

void overlaySubPicture(RenderContext &ctx)
{
    const SealDocument &doc = ctx.doc;
    const int32_t S = ctx.targetSizePx;
    const int32_t dx = (100 - doc.subPictureWidthPercent()) * S / 200;
    const int32_t dy = (100 - doc.subPictureHeightPercent()) * S / 200;
    const int W = ctx.canvas.width(), H = ctx.canvas.height();
    const int ox = W > H ? (W - H) / 2 : 0;
    const int oy = W > H ? 0 : (H - W) / 2;
    const int32_t X = mmToPixel(0, S, doc.subPictureOffsetXMm, doc.sealSizeMm);
    const int32_t Y = mmToPixel(0, S, doc.subPictureOffsetYMm, doc.sealSizeMm);
    const QRect rect(QPoint(X + ox + dx, Y + oy + dy), QPoint(X + ox + S - dx - 1, Y + oy + S - dy - 1));
    ctx.canvas.underlay(doc.subPicture, rect);
}

} // namespace velunor
