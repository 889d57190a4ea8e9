/*
 * Lays the text of a render. putalllines walks the ring lines inwards from ctx.ringOffsetMm. Each
 * line is indented, laid by layRingLine and, if it has a thickness, underlined with lineit. The
 * walk stops once the offset passes ringOffsetLimitMm. putcenlines measures the whole centre block
 * first, then places each glyph so that the block is centred on the target centre. Both set
 * ctx.working.ringLineCursor to the 1-based line being drawn and, when logs are attached, record
 * what they place.
 */
#include "render/textlayers.h"

#include "document/sealdocument.h"
#include "geometry/units.h"
#include "render/glyphassembly.h"
#include "render/rendercontext.h"
#include "render/ringlayout.h"
#include "render/strokes.h"

#include <algorithm>

namespace velunor {

void putalllines(RenderContext &ctx)
{
    const SealDocument &doc = ctx.doc;
    // Ring lines beyond the last record are not laid: they have no parameters of their own.
    const int lines = std::min(RingLineCount, std::max({1, textLineCount(doc.topText), textLineCount(doc.bottomText)}));
    ctx.working.ringLineCursor = 0;
    for (int n = 1; n <= lines; ++n) {
        ctx.working.ringLineCursor = uint8_t(n);
        const RingLineParams &line = doc.ringLine(n);
        ctx.ringOffsetMm += line.topIndentMm;
        // Returning here skips this line's glyphs, its underline and all later lines, though the
        // offset has already advanced.
        if (ctx.ringOffsetMm > ctx.ringOffsetLimitMm)
            return;

        // Ring lines count from 1 here, but text lines count from 0.
        ctx.topGlyphs = ringLineGlyphs(doc.topText, n - 1, doc.ringMmPerPoint, line.starKind);
        ctx.bottomGlyphs = ringLineGlyphs(doc.bottomText, n - 1, doc.ringMmPerPoint, line.starKind);
        // This ensures layRingLine is never given two empty glyph lists.
        if (ctx.topGlyphs.empty() && ctx.bottomGlyphs.empty())
            ctx.topGlyphs.push_back(defaultGlyph());

        ctx.progressDone = 0;
        ctx.progressTotal = int64_t(ctx.topGlyphs.size() + ctx.bottomGlyphs.size());
        ctx.progressStageLabel = QStringLiteral("Наложение строки %1: ").arg(n);
        // The line position is clamped to 0–255 to fit the uint8_t field.
        layRingLine(ctx, {uint8_t(std::clamp(line.linePosition, 0, 255)), line.inverted != 0, line.charWidthPercent,
                          line.charHeightPercent});

        ctx.ringOffsetMm += line.bottomIndentMm;
        if (ctx.ringOffsetMm > ctx.ringOffsetLimitMm)
            return;

        if (line.underlineThicknessMm > 0) {
            ctx.progressStageLabel = QStringLiteral("Наложение линии подчёркивания %1: ").arg(n);
            StrokeArgs underline;
            underline.picture = &doc.underlineBitmap(n);
            underline.pictureCount = line.underlinePictureCount;
            underline.width1Mm = line.underlineThicknessMm;
            // The underline starts at the offset reached after the bottom indent, and lineit then
            // advances the offset past it.
            underline.startMm = ctx.ringOffsetMm;
            underline.colour = line.underlineColor;
            underline.fromPictures = line.underlineFromPictures;
            underline.record = line.underlineStroke();
            lineit(ctx, underline);
            if (ctx.strokeLog)
                ctx.strokeLog->push_back({PlacedStroke::Underline, n, underline.startMm, underline.width1Mm});
        }
    }
}

void putcenlines(RenderContext &ctx)
{
    const SealDocument &doc = ctx.doc;
    const int lines = std::max(1, textLineCount(doc.centreText));
    const int32_t wp = doc.centreCharWidthPercent, hp = doc.centreCharHeightPercent;

    // Every line's glyphs and largest size are gathered first, because the block height must be
    // known before any line is placed.
    std::vector<std::vector<GlyphRecord>> block;
    std::vector<double> lineMax;
    for (int i = 0; i < lines; ++i) {
        std::vector<GlyphRecord> glyphs = centreLineGlyphs(doc, i);
        double largest = 0;
        for (const GlyphRecord &g : glyphs)
            largest = std::max(largest, g.sizeMm);
        lineMax.push_back(largest);
        block.push_back(std::move(glyphs));
    }

    long double blockHeight = 0;
    for (int i = 0; i < lines; ++i)
        blockHeight += lineMax[size_t(i)] + (i > 0 ? doc.centreLineSpacingMm : 0);
    // Only line heights and spacing are summed; the spacing is also scaled by hp. Example: heights
    // 4 and 3 mm, spacing 1, hp 150 gives (4+1+3)·1.5 = 12 mm.
    blockHeight = hp * blockHeight / 100;

    GlyphRenderer &renderer = ctx.glyphs();
    long double y = 0;
    for (int i = 0; i < lines; ++i) {
        // The cursor is capped at 255 to fit uint8_t.
        ctx.working.ringLineCursor = uint8_t(std::min(i + 1, 255));
        const std::vector<GlyphRecord> &glyphs = block[size_t(i)];
        // y accumulates scaled line heights plus spacing, and is shifted by half the block height
        // when placed.
        y += hp * (long double)lineMax[size_t(i)] / 100;
        long double lineWidth = 0;
        for (const GlyphRecord &g : glyphs)
            lineWidth += renderer.getcharl(g, ctx.targetSizePx, wp, hp);
        lineWidth += doc.centreCharSpacingMm * (long double)(glyphs.size() - 1);

        long double x = 0;
        for (size_t k = 0; k < glyphs.size(); ++k) {
            const GlyphRecord &g = glyphs[k];
            const long double adv = renderer.getcharl(g, ctx.targetSizePx, wp, hp);
            // x reaches the glyph's centre, and the glyph is placed relative to half the line
            // width so the line is centred. Example: two 3 mm glyphs with spacing 1 give a width
            // of 7, and the glyphs are placed at −2 and +2 mm.
            x += adv / 2;
            GlyphPlacement place;
            place.position = 0;
            place.angle = 0.0;
            place.widthPercent = wp;
            place.heightPercent = hp;
            place.x = mmToPixel(ctx.targetCentreX, ctx.targetSizePx, double(x - lineWidth / 2), doc.sealSizeMm);
            place.y = mmToPixel(ctx.targetCentreY, ctx.targetSizePx, double(y - blockHeight / 2), doc.sealSizeMm);
            place.sizePx = ctx.targetSizePx;
            renderer.putchar(g, place, ctx.canvas);
            if (ctx.placementLog)
                ctx.placementLog->push_back({g, place, -1, i + 1, int(k), renderer.layout(g, place)});
            x += adv / 2 + doc.centreCharSpacingMm;
        }
        y += doc.centreLineSpacingMm;
    }
}

} // namespace velunor
