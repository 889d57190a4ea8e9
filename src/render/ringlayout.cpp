#include "render/ringlayout.h"

#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "geometry/contourcache.h"
#include "geometry/sidesamples.h"
#include "geometry/units.h"
#include "render/rendercontext.h"
#include "render/sidepartition.h"
#include "render/strokes.h"

#include <algorithm>
#include <cmath>

namespace velunor {

namespace {

long double advanceOf(RenderContext &ctx, const GlyphRecord &g, const RingStyle &s)
{
    return ctx.glyphs().getcharl(g, ctx.targetSizePx, s.widthPercent, s.heightPercent);
}

long double advanceOf(RenderContext &ctx, const std::vector<GlyphRecord> &run, const RingStyle &s)
{
    long double sum = 0;
    for (const GlyphRecord &g : run)
        sum += advanceOf(ctx, g, s);
    return sum;
}

void logStretch(RenderContext &ctx, double length, bool wholeContour, const std::vector<GlyphRecord> &top,
                const std::vector<GlyphRecord> &bottom)
{
    if (ctx.stretchLog)
        ctx.stretchLog->push_back({ctx.working.ringLineCursor, length, wholeContour, top, bottom});
}

double distance(double x1, double y1, double x2, double y2)
{
    return double(std::hypot((long double)x2 - x1, (long double)y2 - y1));
}

void layRound(RenderContext &ctx, const RingStyle &s, long double topAdvance, long double bottomAdvance)
{
    const SealDocument &doc = ctx.doc;
    const double a = doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisXMm;
    const double b = doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisYMm;
    ctx.useTextContour(roundTextContour(a, b, ctx.ringOffsetMm));
    const double length = ctx.textContour->length;
    ctx.working.contourLength = length;
    logStretch(ctx, length, true, ctx.topGlyphs, ctx.bottomGlyphs);
    const int64_t L = int64_t(ctx.textSamples.size()) - 1;
    if (L < 0)
        return;
    const long double totalAdvance = topAdvance + bottomAdvance;
    const bool fillSpan = !ctx.topGlyphs.empty() && !ctx.bottomGlyphs.empty();
    const bool autoDistribution = doc.autoDistribution;

    long double h = 0;
    if (autoDistribution)
        h = totalAdvance > 0 ? L * bottomAdvance / totalAdvance / 2 : 0;
    else
        h = length > 0 ? L / (long double)length * bottomAdvance / 2 : 0;

    ctx.runGlyphs = ctx.bottomGlyphs;
    ctx.working.layingBottomRun = true;
    placeRun(ctx, s, {roundHalfEven(h), -int64_t(roundHalfEven(h)), length, fillSpan});

    ctx.runGlyphs = ctx.topGlyphs;
    ctx.working.layingBottomRun = false;
    if (autoDistribution) {
        placeRun(ctx, s, {roundHalfEven(h), L - roundHalfEven(h), length, fillSpan});
    } else {
        const long double t = length > 0 ? L * topAdvance / length / 2 : 0;
        placeRun(ctx, s, {roundHalfEven(L / 2.0L - t), roundHalfEven(t + L / 2.0L), length, fillSpan});
    }
}

void layPolygonal(RenderContext &ctx, const RingStyle &s, long double topAdvance, long double bottomAdvance)
{
    const SealDocument &doc = ctx.doc;
    const int n = ctx.segmentCount();
    OutlineTable &contour = *ctx.offsetContourB;
    getline(doc.outlineNodes, n, false, ctx.ringOffsetMm, contour);

    ctx.useTextContour(sidesTextContour(std::span<const OutlineNode>(contour).subspan(1, size_t(std::max(n, 0)))));
    const double length = ctx.textContour->length;
    ctx.working.contourLength = length;
    logStretch(ctx, length, true, ctx.topGlyphs, ctx.bottomGlyphs);
    const int64_t L = int64_t(ctx.textSamples.size()) - 1;
    if (L < 0)
        return;
    const long double totalAdvance = topAdvance + bottomAdvance;
    const int64_t divide = totalAdvance > 0 ? roundHalfEven(L * topAdvance / totalAdvance) : 0;

    ctx.progressDone = 0;
    ctx.progressTotal = int64_t(ctx.topGlyphs.size() + ctx.bottomGlyphs.size());
    ctx.runGlyphs = ctx.bottomGlyphs;
    ctx.working.layingBottomRun = true;
    placeRun(ctx, s, {L, ctx.topGlyphs.empty() ? 0 : divide, length, true});
    ctx.runGlyphs = ctx.topGlyphs;
    ctx.working.layingBottomRun = false;
    placeRun(ctx, s, {0, ctx.bottomGlyphs.empty() ? L : divide, length, true});
}

// Lays the current run over the given sides (in order), spreading its words evenly.
void layRunBySides(RenderContext &ctx, const std::vector<int> &sides, const RingStyle &s)
{
    const OutlineTable &contour = *ctx.offsetContourB;
    const std::vector<GlyphRecord> run = ctx.runGlyphs;
    std::vector<double> sideLengths;
    for (int side : sides) {
        const OutlineNode &n = contour[size_t(side)];
        sideLengths.push_back(distance(n.x1Mm, n.y1Mm, n.x2Mm, n.y2Mm));
    }
    std::vector<QChar> chars;
    for (const GlyphRecord &g : run)
        chars.push_back(g.ch);
    const std::vector<WordGroup> groups =
        splitWordGroups(chars, [&](int i) { return double(advanceOf(ctx, run[size_t(i)], s)); });
    const std::vector<int> cuts = searchSidePartition(groups, sideLengths);

    // Sides are sampled one at a time; together they keep to the cap of one contour, though
    // every side up to 20 cm keeps all its samples.
    const size_t sideCap = std::max<size_t>(MaxContourSamples / std::max<size_t>(cuts.size(), 1), 20'000);
    int firstGroup = 0;
    const bool reversed = ctx.working.layingBottomRun;
    for (size_t d = 0; d < cuts.size(); ++d) {
        const int first = groups[size_t(firstGroup)].first;
        const int last = groups[size_t(cuts[d])].last;
        firstGroup = cuts[d] + 1;
        ctx.runGlyphs.assign(run.begin() + first, run.begin() + std::max(first, last + 1));
        ctx.runFirstChar = first;

        ctx.useTextContour(sideTextContour(contour[size_t(sides[d])], reversed, sideCap));
        ctx.working.contourLength = sideLengths[d];
        logStretch(ctx, sideLengths[d], false, reversed ? std::vector<GlyphRecord>() : ctx.runGlyphs,
                   reversed ? ctx.runGlyphs : std::vector<GlyphRecord>());
        const int64_t L = int64_t(ctx.textSamples.size()) - 1;
        if (L < 0)
            continue;
        placeRun(ctx, s, {0, L, sideLengths[d], true});
    }
    ctx.runGlyphs = run;
    ctx.runFirstChar = 0;
}

void laySplitBySides(RenderContext &ctx, const RingStyle &s, long double topAdvance, long double bottomAdvance)
{
    const SealDocument &doc = ctx.doc;
    const int n = ctx.segmentCount();
    OutlineTable &contour = *ctx.offsetContourB;
    getline(doc.outlineNodes, n, false, ctx.ringOffsetMm, contour);

    std::vector<long double> lengths(size_t(n) + 1, 0);
    long double perimeter = 0;
    for (int i = 1; i <= n; ++i) {
        const OutlineNode &side = contour[size_t(i)];
        lengths[size_t(i)] = distance(side.x1Mm, side.y1Mm, side.x2Mm, side.y2Mm);
        perimeter += lengths[size_t(i)];
    }

    // The division that makes both texts equally dense; ties keep the smaller k.
    int best = n;
    long double bestDiff = -1;
    long double Lk = 0;
    for (int k = 1; k <= n - 1; ++k) {
        Lk += lengths[size_t(k)];
        long double top = Lk;
        if (top == 0)
            top = 0.000001L;
        if (perimeter - top == 0)
            top -= 0.000001L;
        const long double diff = std::abs(topAdvance / top - bottomAdvance / (perimeter - top));
        if (bestDiff == -1 || diff < bestDiff) {
            best = k;
            bestDiff = diff;
        }
    }
    const bool hasTop = !ctx.topGlyphs.empty(), hasBottom = !ctx.bottomGlyphs.empty();
    if (best == n && hasTop && hasBottom)
        best = n - 1;
    if (!hasBottom && hasTop)
        best = n;

    ctx.runGlyphs = ctx.topGlyphs;
    ctx.working.layingBottomRun = false;
    if (hasTop) {
        std::vector<int> sides;
        for (int i = 1; i <= best; ++i)
            sides.push_back(i);
        layRunBySides(ctx, sides, s);
    }
    ctx.runGlyphs = ctx.bottomGlyphs;
    ctx.working.layingBottomRun = true;
    if (!hasTop)
        best = 0;
    if (hasBottom) {
        std::vector<int> sides;
        for (int i = n; i >= best + 1; --i)
            sides.push_back(i);
        layRunBySides(ctx, sides, s);
    }
}

} // namespace

void placeRun(RenderContext &ctx, const RingStyle &s, const RunSpan &span)
{
    const SealDocument &doc = ctx.doc;
    const std::vector<GlyphRecord> &run = ctx.runGlyphs;
    const size_t n = run.size();
    if (n == 0 || ctx.textSamples.empty())
        return;
    const int64_t L = int64_t(ctx.textSamples.size()) - 1;
    int64_t start = span.start;
    int64_t end = span.end;
    const double contourLength = span.contourLength;
    const bool fillSpan = span.fillSpan;

    const long double gap = doc.autoDistribution ? 0 : doc.ringCharSpacingMm;
    long double textLen = 0;
    for (const GlyphRecord &g : run)
        textLen += advanceOf(ctx, g, s) + gap;
    textLen -= gap;

    if (!doc.autoDistribution) {
        // The run keeps its natural length, centred on the middle of the given stretch.
        const long double mid = start + (end - start) / 2.0L;
        const long double sign = end - start > 0 ? 1 : -1;
        const long double half = contourLength > 0 ? L * textLen / contourLength / 2 * sign : 0;
        start = roundHalfEven(mid - half);
        end = roundHalfEven(mid + half);
    }
    const long double advSum = textLen - gap * (long double)(n - 1);
    const int64_t samples = end - start;
    long double acc = fillSpan ? 0 : -advanceOf(ctx, run[0], s) / 2;
    const int32_t offsetPercent =
        ctx.doc.ringLine(std::clamp<int>(ctx.working.ringLineCursor, 1, RingLineCount)).offsetPercent;

    for (size_t i = 0; i < n; ++i) {
        const GlyphRecord &g = run[i];
        ctx.step();
        const long double adv = advanceOf(ctx, g, s);
        int64_t t = start + (advSum != 0 ? roundHalfEven((adv / 2 + acc) * samples / advSum) : 0) +
                    int64_t(offsetPercent) * L / 100;
        if (L == 0)
            t = 0;
        else if (t != L)
            t = ((t % L) + L) % L;
        const ContourSample &sample = ctx.textSamples[size_t(t)];
        GlyphPlacement place;
        place.position = s.position;
        place.angle = sample.angle;
        place.widthPercent = s.widthPercent;
        place.heightPercent = s.heightPercent;
        place.x = mmToPixel(ctx.targetCentreX, ctx.targetSizePx, sample.x, doc.sealSizeMm);
        place.y = mmToPixel(ctx.targetCentreY, ctx.targetSizePx, sample.y, doc.sealSizeMm);
        place.flip = ctx.working.layingBottomRun;
        place.white = s.white;
        place.sizePx = ctx.targetSizePx;
        ctx.glyphs().putchar(g, place, ctx.canvas);
        if (ctx.placementLog)
            ctx.placementLog->push_back(
                {g, place, t, ctx.working.ringLineCursor, ctx.runFirstChar + int(i), ctx.glyphs().layout(g, place)});
        acc += adv;
    }
}

void layRingLine(RenderContext &ctx, const RingStyle &style)
{
    const uint8_t position = style.position;
    const bool inverted = style.white;
    const SealDocument &doc = ctx.doc;
    const bool round = ShapeKind::isRound(doc.shapeKind);
    if (ctx.segmentCount() == 0 && !round)
        return;
    const RingLineParams &line = doc.ringLine(std::clamp<int>(ctx.working.ringLineCursor, 1, RingLineCount));
    // "Минимальный отступ" is taken from its check box afresh for every ring.
    ctx.working.minimalIndent = doc.controls.checkBox[3];

    // Ring height: the largest glyph, or the smallest with "Минимальный отступ".
    double size = 0;
    bool first = true;
    for (const auto *glyphs : {&ctx.topGlyphs, &ctx.bottomGlyphs}) {
        for (const GlyphRecord &g : *glyphs) {
            if (first || (ctx.working.minimalIndent ? g.sizeMm < size : g.sizeMm > size))
                size = g.sizeMm;
            first = false;
        }
    }
    const double textHeight = style.heightPercent * size / 100;
    ctx.ringBandColor = !ctx.topGlyphs.empty()      ? ctx.topGlyphs.front().color
                        : !ctx.bottomGlyphs.empty() ? ctx.bottomGlyphs.front().color
                                                    : 0;

    if (inverted) {
        StrokeArgs band;
        band.picture = &doc.framePicture;
        band.pictureCount = 0;
        band.width1Mm = textHeight + line.topIndentMm + line.bottomIndentMm;
        band.startMm = ctx.ringOffsetMm - line.topIndentMm;
        band.colour = ctx.ringBandColor;
        band.record = doc.pictureFrameBlock();
        band.noAdvance = true;
        lineit(ctx, band);
    }

    if (position == 0)
        ctx.ringOffsetMm += textHeight;
    else if (position == 2)
        ctx.ringOffsetMm += textHeight / 2;
    if (ctx.ringOffsetMm > ctx.ringOffsetLimitMm)
        return;

    const long double topAdvance = advanceOf(ctx, ctx.topGlyphs, style);
    const long double bottomAdvance = advanceOf(ctx, ctx.bottomGlyphs, style);
    if (round) {
        layRound(ctx, style, topAdvance, bottomAdvance);
    } else if (doc.shapeKind == ShapeKind::Polyline || doc.shapeKind == ShapeKind::RegularPolygon ||
               doc.shapeKind == ShapeKind::Rectangle) {
        // A split needs two sides at least; a single side lays the text unsplit.
        if (doc.splitBySides && ctx.segmentCount() >= 2)
            laySplitBySides(ctx, style, topAdvance, bottomAdvance);
        else
            layPolygonal(ctx, style, topAdvance, bottomAdvance);
    }
    if (position == 1)
        ctx.ringOffsetMm += textHeight;
    else if (position == 2)
        ctx.ringOffsetMm += textHeight / 2;
}

} // namespace velunor
