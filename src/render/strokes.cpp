#include "render/strokes.h"

#include "document/sealdocument.h"
#include "geometry/contour.h"
#include "geometry/contourcache.h"
#include "geometry/units.h"
#include "render/bandclip.h"
#include "render/rendercontext.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace velunor {

namespace {

// Which pixels of a band picture carry ink: everything that is not pure white.
class InkGrid {
public:
    explicit InkGrid(const QImage *picture)
    {
        if (!picture || picture->isNull())
            return;
        const QImage img = picture->convertToFormat(QImage::Format_RGB32);
        m_width = img.width();
        m_height = img.height();
        m_ink.resize(size_t(m_width) * size_t(m_height));
        for (int y = 0; y < m_height; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < m_width; ++x)
                m_ink[size_t(y) * size_t(m_width) + size_t(x)] = (line[x] & 0xFFFFFF) != 0xFFFFFF;
        }
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    bool ink(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return false;
        return m_ink[size_t(y) * size_t(m_width) + size_t(x)];
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_ink;
};

double segmentLength(const OutlineNode &s)
{
    return double(std::hypot((long double)s.x2Mm - s.x1Mm, (long double)s.y2Mm - s.y1Mm));
}

// a + (b − a)·c div n with truncating division.
int32_t interpolate(int32_t a, int32_t b, int64_t c, int64_t n)
{
    return int32_t(a + (int64_t(b) - a) * c / n);
}

QPoint interpolate(QPoint a, QPoint b, int64_t c, int64_t n)
{
    return {interpolate(a.x(), b.x(), c, n), interpolate(a.y(), b.y(), c, n)};
}

// Column of the band picture at step v of n when `copies` pictures run round the band; the
// product passes 64 bits for a huge count from a damaged design.
int bandColumn(int picW, int64_t copies, int64_t v, int64_t n)
{
    return int((__int128(picW) * copies - 1) * v / n % picW);
}

// Limits that keep a damaged design from running for hours; real seals stay far below them.
constexpr int64_t MaxStepsPerSide = 4'000'000;

bool isPolygonal(uint8_t kind)
{
    return kind == ShapeKind::Polyline || kind == ShapeKind::RegularPolygon || kind == ShapeKind::Rectangle;
}

struct StrokeFrame {
    int32_t cx, cy, S;
};

QPoint toPixel(const StrokeFrame &f, int32_t sealSizeMm, double x, double y)
{
    return {mmToPixel(f.cx, f.S, x, sealSizeMm), mmToPixel(f.cy, f.S, y, sealSizeMm)};
}

// The part of the outline's plane the picture shows, with half the picture's size to spare on
// every side.
AreaMm seenArea(const RenderContext &ctx)
{
    const int32_t w = ctx.canvas.width(), h = ctx.canvas.height();
    const int32_t S = 2 * std::min(w / 2, h / 2);
    const double mmPerPixel = double(ctx.doc.sealSizeMm) / S;
    if (!(mmPerPixel > 0) || !std::isfinite(mmPerPixel))
        return {-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    return {(-w / 2 - w / 2.0) * mmPerPixel, (-h / 2 - h / 2.0) * mmPerPixel, (w - w / 2 + w / 2.0) * mmPerPixel,
            (h - h / 2 + h / 2.0) * mmPerPixel};
}

// The frame lowers the stop distance to the nearest point of the outline.
void computeLimit(RenderContext &ctx)
{
    const SealDocument &doc = ctx.doc;
    bool unset = true;
    if (doc.shapeKind >= ShapeKind::RegularPolygon && doc.shapeKind <= ShapeKind::Rectangle) {
        ctx.ringOffsetLimitMm = std::min(doc.semiAxisXMm, doc.semiAxisYMm);
        unset = false;
    }
    const int32_t n = ctx.segmentCount();
    if (!isPolygonal(doc.shapeKind) || n < 1)
        return;
    if (doc.shapeKind == ShapeKind::Polyline) {
        // A polyline may lie anywhere around the seal's centre, even pass close by it. The rings
        // follow the outline, so they stop where it leaves no room inside, not where it comes
        // near the centre point: measured from the centre, one corner pulled in near the centre
        // took every ring line with it.
        const InscribedCircle room = inscribedCircle(doc.outlineNodes, n, seenArea(ctx));
        ctx.ringOffsetLimitMm = room.radiusMm;
        ctx.inscribedSegmentChecks += room.segmentChecks;
        return;
    }
    getline(doc.outlineNodes, n, false, 0.0, *ctx.offsetContourB);
    const OutlineTable &b = *ctx.offsetContourB;
    for (int j = 1; j <= n; ++j) {
        const OutlineNode &s = b[size_t(j)];
        const double len = segmentLength(s);
        const int64_t n = std::isfinite(len) ? std::min<int64_t>(roundHalfEven(len), MaxStepsPerSide) : 0;
        // Samples v = 0..last, about a millimetre apart.
        auto consider = [&](int64_t v) {
            const long double t = n > 0 ? (long double)v / n : 0;
            const long double x = s.x1Mm + (s.x2Mm - (long double)s.x1Mm) * t;
            const long double y = s.y1Mm + (s.y2Mm - (long double)s.y1Mm) * t;
            const double dist = double(std::sqrt(x * x + y * y));
            if (unset || dist < ctx.ringOffsetLimitMm) {
                ctx.ringOffsetLimitMm = dist;
                unset = false;
            }
        };
        const int64_t last = std::max<int64_t>(n, 0);
        consider(0);
        if (last == 0)
            continue;
        // The distance along a straight side is convex, so the nearest sample sits next to the
        // side's nearest point: a few samples around it and the far end decide, however long
        // the side is.
        const long double dx = s.x2Mm - (long double)s.x1Mm, dy = s.y2Mm - (long double)s.y1Mm;
        const long double t = -(s.x1Mm * dx + s.y1Mm * dy) / (dx * dx + dy * dy);
        const int64_t nearest = std::isfinite(t) ? int64_t(std::clamp<long double>(t, 0, 1) * last) : 0;
        for (int64_t v = std::max<int64_t>(1, nearest - 3); v <= std::min(last - 1, nearest + 3); ++v)
            consider(v);
        consider(last);
    }
}

void pictureBandPolygonal(RenderContext &ctx, const StrokeArgs &a, const StrokeFrame &f, const InkGrid &pic)
{
    const SealDocument &doc = ctx.doc;
    const int n = ctx.segmentCount();
    OutlineTable &inner = *ctx.offsetContourA;
    OutlineTable &outer = *ctx.offsetContourB;
    getline(doc.outlineNodes, n, false, a.startMm + a.width1Mm, inner);
    getline(inner, n, !a.record.even, -a.width1Mm, outer);

    const int32_t thickPx = std::clamp(mmtop(f.S, a.width1Mm, doc.sealSizeMm), 0, 4 * f.S + 4);
    long double total = 0;
    for (int j = 1; j <= n; ++j)
        total += segmentLength(outer[size_t(j)]);
    ctx.progressTotal = int64_t(mmtop(f.S, double(1.5L * total), doc.sealSizeMm)) * thickPx;
    ctx.progressDone = 0;
    if (pic.empty() || thickPx <= 0)
        return;

    const int picW = pic.width(), picH = pic.height();
    // Cells are drawn a pixel or two beyond their corners (rounded corners, outlines).
    const QRectF seen(-4, -4, ctx.canvas.width() + 8, ctx.canvas.height() + 8);
    for (int j = 1; j <= n; ++j) {
        const OutlineNode &in = inner[size_t(j)];
        const OutlineNode &out = outer[size_t(j)];
        const double len = segmentLength(out);
        if (!std::isfinite(len))
            continue;
        const int64_t steps = std::clamp<int64_t>(mmtop(f.S, 1.5 * len, doc.sealSizeMm), 0, MaxStepsPerSide);
        const QPoint a1 = toPixel(f, doc.sealSizeMm, in.x1Mm, in.y1Mm),
                     a2 = toPixel(f, doc.sealSizeMm, in.x2Mm, in.y2Mm);
        const QPoint b1 = toPixel(f, doc.sealSizeMm, out.x1Mm, out.y1Mm),
                     b2 = toPixel(f, doc.sealSizeMm, out.x2Mm, out.y2Mm);
        int64_t copies = a.pictureCount;
        if (!a.record.perSide)
            copies = total > 0 ? roundHalfEven(len / total * a.pictureCount) : 0;

        // Only the steps and cells near the picture are visited; the rest still count as done.
        // Cross-sections are as long as the band is thick, longer at corners; far longer ones
        // come only from twisted corners of damaged designs and are not followed across.
        const double crossSection =
            std::max(std::hypot(a1.x() - b1.x(), a1.y() - b1.y()), std::hypot(a2.x() - b2.x(), a2.y() - b2.y()));
        const double reach = std::min(crossSection, 4.0 * f.S + 16.0 * thickPx) + 4;
        int64_t visited = 0;
        for (const auto &[vFirst, vLast] : cellsTouched(bandSpansNear(a1, a2, b1, b2, seen, reach), steps)) {
            for (int64_t v = vFirst; v <= vLast; ++v) {
                const int srcX = bandColumn(picW, copies, v, steps);
                const QPoint av = interpolate(a1, a2, v, steps), bv = interpolate(b1, b2, v, steps);
                const QPoint aw = interpolate(a1, a2, v + 1, steps), bw = interpolate(b1, b2, v + 1, steps);
                // The corners of edge i+1 of one cell are those of edge i of the next.
                int32_t known = -1;
                QPoint knownV, knownW;
                for (const auto &[iFirst, iLast] : cellsTouched(bandSpansMeeting(av, bv, aw, bw, seen), thickPx)) {
                    for (int32_t i = int32_t(iFirst); i <= int32_t(iLast); ++i) {
                        ctx.step();
                        ++visited;
                        ++ctx.visitedBandCells;
                        const int srcY = int(int64_t(picH) * (thickPx - i - 1) / thickPx);
                        if (!pic.ink(srcX, srcY))
                            continue;
                        const QPoint v0 = known == i ? knownV : interpolate(av, bv, i, thickPx);
                        const QPoint w0 = known == i ? knownW : interpolate(aw, bw, i, thickPx);
                        knownV = interpolate(av, bv, i + 1, thickPx);
                        knownW = interpolate(aw, bw, i + 1, thickPx);
                        known = i + 1;
                        poly2(ctx.canvas, v0, w0, knownW, knownV);
                    }
                }
            }
        }
        ctx.progressDone += steps * thickPx - visited;
    }
}

void pictureBandElliptic(RenderContext &ctx, const StrokeArgs &args, const StrokeFrame &f, const InkGrid &pic,
                         double semiX, double semiY)
{
    const SealDocument &doc = ctx.doc;
    const long double a = semiX - args.startMm;
    const long double b = semiY - args.startMm;
    const std::shared_ptr<const EllipseArc> arc = strokeEllipseArc(double(a), double(b), f.S, doc.sealSizeMm);
    const int64_t count = arc->count;
    if (count == 0)
        return;
    const std::vector<double> &samples = arc->angles;

    const int32_t thickPx = std::clamp(mmtop(f.S, args.width1Mm, doc.sealSizeMm), 0, 4 * f.S + 4);
    const int32_t aPx = clampPixel(mmtop(f.S, double(a), doc.sealSizeMm));
    const int32_t bPx = clampPixel(mmtop(f.S, double(b), doc.sealSizeMm));
    auto pointAt = [&](double t) { return std::pair<double, double>{aPx * std::cos(t), bPx * std::sin(t)}; };

    ctx.progressTotal = count * thickPx;
    ctx.progressDone = 0;
    if (pic.empty() || thickPx <= 0)
        return;

    const int picW = pic.width(), picH = pic.height();
    const long double halfPi = std::numbers::pi_v<long double> / 2;
    // Cells reach at most the band's thickness from the contour, plus a pixel or two of outline.
    const QRectF seen(-4, -4, ctx.canvas.width() + 8, ctx.canvas.height() + 8);
    const QRectF reachable = seen.adjusted(-thickPx, -thickPx, thickPx, thickPx);
    for (int64_t k = 0; k < count; ++k) {
        const double t1 = samples[size_t(k + 1)], t2 = samples[size_t(k + 2)];
        const double f1x = f.cx + aPx * std::cos(t1), f1y = f.cy + bPx * std::sin(t1);
        const double f2x = f.cx + aPx * std::cos(t2), f2y = f.cy + bPx * std::sin(t2);
        // A huge ellipse of a damaged design runs its millions of cells far outside the picture.
        if (std::max(f1x, f2x) < reachable.left() || std::min(f1x, f2x) > reachable.right() ||
            std::max(f1y, f2y) < reachable.top() || std::min(f1y, f2y) > reachable.bottom()) {
            ctx.progressDone += thickPx;
            continue;
        }
        const int srcX = bandColumn(picW, args.pictureCount, k, count);
        const auto [xk, yk] = pointAt(samples[size_t(k)]);
        const auto [xk2, yk2] = pointAt(samples[size_t(k + 2)]);
        const auto [xk1, yk1] = pointAt(samples[size_t(k + 1)]);
        const auto [xk3, yk3] = pointAt(samples[size_t(k + 3)]);
        const double alpha = double(halfPi - geta(xk, yk, xk2, yk2));
        const double beta = double(halfPi - geta(xk1, yk1, xk3, yk3));
        const double ca = std::cos(alpha), sa = std::sin(alpha), cb = std::cos(beta), sb = std::sin(beta);
        int64_t visited = 0;
        const QPointF d1(ca * thickPx, sa * thickPx), d2(cb * thickPx, sb * thickPx);
        const QPointF outer1(f1x, f1y), outer2(f2x, f2y);
        for (const auto &[iFirst, iLast] :
             cellsTouched(bandSpansMeeting(outer1, outer1 + d1, outer2, outer2 + d2, seen), thickPx)) {
            // Edge i of the cells is the contour moved i pixels inwards; edge 0 is the contour.
            QPoint q1(roundHalfEven(aPx * std::cos(t1)) + f.cx, roundHalfEven(bPx * std::sin(t1)) + f.cy);
            QPoint q2(roundHalfEven(aPx * std::cos(t2)) + f.cx, roundHalfEven(bPx * std::sin(t2)) + f.cy);
            if (iFirst > 0) {
                q1 = QPoint(roundHalfEven(f1x + iFirst * ca), roundHalfEven(f1y + iFirst * sa));
                q2 = QPoint(roundHalfEven(f2x + iFirst * cb), roundHalfEven(f2y + iFirst * sb));
            }
            for (int32_t i = int32_t(iFirst); i <= int32_t(iLast); ++i) {
                ctx.step();
                ++visited;
                ++ctx.visitedBandCells;
                const QPoint q1n(roundHalfEven(f1x + (i + 1) * ca), roundHalfEven(f1y + (i + 1) * sa));
                const QPoint q2n(roundHalfEven(f2x + (i + 1) * cb), roundHalfEven(f2y + (i + 1) * sb));
                const int srcY = int(int64_t(picH) * i / thickPx);
                if (pic.ink(srcX, srcY))
                    poly2(ctx.canvas, q1, q1n, q2n, q2);
                q1 = q1n;
                q2 = q2n;
            }
        }
        ctx.progressDone += thickPx - visited;
    }
}

// Each edge is rounded to the pixel grid, but a line of positive width keeps at least one pixel:
// at small sizes both edges of a 0.2 mm line can round to the same radius (0.7 px at 140 px), and
// the line would vanish while the same design shows it at 600 px.
void solidElliptic(RenderContext &ctx, const StrokeArgs &a, const StrokeFrame &f, uint32_t colour, double semiX,
                   double semiY)
{
    const int32_t size = ctx.doc.sealSizeMm;
    struct Radii {
        int64_t w, h;
    };
    auto toPx = [&](double p, double q) { return Radii{mmtop(f.S, p, size), mmtop(f.S, q, size)}; };
    // The next edge inwards: never outside the previous one, one pixel inside it for ink.
    auto inward = [](Radii edge, Radii previous, bool ink) {
        const int64_t step = ink ? 1 : 0;
        return Radii{std::min(edge.w, previous.w - step), std::min(edge.h, previous.h - step)};
    };
    auto fillEllipse = [&](Radii r) {
        ctx.canvas.ellipse(clampPixel(f.cx - r.w), clampPixel(f.cy - r.h), clampPixel(f.cx + r.w),
                           clampPixel(f.cy + r.h));
    };
    double p = semiX - a.startMm, q = semiY - a.startMm;
    const Radii outer1 = toPx(p, q);
    const Radii inner1 = inward(toPx(p - a.width1Mm, q - a.width1Mm), outer1, a.width1Mm > 0);
    p -= a.width1Mm + a.gapMm;
    q -= a.width1Mm + a.gapMm;
    const Radii outer2 = inward(toPx(p, q), inner1, false);
    const Radii inner2 = inward(toPx(p - a.width2Mm, q - a.width2Mm), outer2, a.width2Mm > 0);
    if (a.width1Mm > 0)
        fillEllipse(outer1);
    ctx.canvas.setColour(White);
    fillEllipse(inner1);
    ctx.canvas.setColour(colour);
    if (a.width2Mm > 0)
        fillEllipse(outer2);
    ctx.canvas.setColour(White);
    fillEllipse(inner2);
    ctx.canvas.setColour(colour);
}

void solidPolygonal(RenderContext &ctx, const StrokeArgs &a, const StrokeFrame &f)
{
    const SealDocument &doc = ctx.doc;
    const int n = ctx.segmentCount();
    OutlineTable &outer = *ctx.offsetContourA;
    OutlineTable &inner = *ctx.offsetContourB;
    const bool separate = !a.record.even;
    auto band = [&] {
        for (int j = 1; j <= n; ++j) {
            const OutlineNode &o = outer[size_t(j)], &i = inner[size_t(j)];
            poly(ctx.canvas, f.cx, f.cy, doc.sealSizeMm, {i.x1Mm, i.y1Mm}, {i.x2Mm, i.y2Mm}, {o.x2Mm, o.y2Mm},
                 {o.x1Mm, o.y1Mm});
        }
    };
    getline(doc.outlineNodes, n, false, a.startMm, outer);
    getline(outer, n, separate, a.width1Mm, inner);
    if (a.width1Mm > 0)
        band();
    getline(inner, n, separate, a.gapMm, outer);
    getline(outer, n, separate, a.width2Mm, inner);
    if (a.width2Mm > 0)
        band();
}

} // namespace

void poly(SealCanvas &canvas, int32_t cx, int32_t cy, int32_t sealSizeMm, PointMm p0, PointMm p1, PointMm p2,
          PointMm p3)
{
    const int32_t S = 2 * std::min(cx, cy);
    auto px = [&](PointMm p) { return QPoint(mmToPixel(cx, S, p.x, sealSizeMm), mmToPixel(cy, S, p.y, sealSizeMm)); };
    canvas.quad(px(p0), px(p1), px(p2), px(p3));
}

void lineit(RenderContext &ctx, const StrokeArgs &a)
{
    const SealDocument &doc = ctx.doc;
    if (a.startMm != 0 && a.startMm + a.gapMm + a.width1Mm + a.width2Mm > ctx.ringOffsetLimitMm)
        return;
    const uint32_t colour = a.colour == 0 ? doc.inkColor : a.colour;
    if (a.fromPictures && a.width1Mm == 0)
        return;
    if (!a.fromPictures && a.width1Mm == 0 && a.width2Mm == 0 && a.gapMm == 0)
        return;
    ctx.canvas.setColour(colour);
    const StrokeFrame f{ctx.canvas.width() / 2, ctx.canvas.height() / 2,
                        2 * std::min(ctx.canvas.width() / 2, ctx.canvas.height() / 2)};

    if (a.startMm == 0)
        computeLimit(ctx);

    const double semiX = doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisXMm;
    const double semiY = doc.shapeKind == ShapeKind::Circle ? doc.radiusMm : doc.semiAxisYMm;
    const bool polygonal = isPolygonal(doc.shapeKind) && ctx.segmentCount() >= 1;
    if (a.fromPictures) {
        const InkGrid pic(a.picture);
        const int32_t thickPx = mmtop(f.S, a.width1Mm, doc.sealSizeMm);
        ctx.canvas.beginPictureBand(pic.empty() ? 1.0 : double(thickPx) / pic.height());
        if (polygonal)
            pictureBandPolygonal(ctx, a, f, pic);
        else if (ShapeKind::isRound(doc.shapeKind))
            pictureBandElliptic(ctx, a, f, pic, semiX, semiY);
        ctx.canvas.endPictureBand();
    } else {
        if (polygonal)
            solidPolygonal(ctx, a, f);
        else if (ShapeKind::isRound(doc.shapeKind))
            solidElliptic(ctx, a, f, colour, semiX, semiY);
    }

    ctx.canvas.setColour(Black);
    if (!a.noAdvance)
        ctx.ringOffsetMm += a.fromPictures ? a.width1Mm : a.width1Mm + a.width2Mm + a.gapMm;
}

} // namespace velunor
