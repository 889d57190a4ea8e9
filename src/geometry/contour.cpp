#include "geometry/contour.h"

#include "document/sealdocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>
#include <vector>

namespace velunor {

namespace {

using Real = long double;

constexpr Real Pi = std::numbers::pi_v<long double>;

// Segments in a table: entries 1..count, with entry 0 and count + 1 as wrap-around slots.
constexpr int32_t MaxSegments = OutlineTableSize - 2;

// A damaged design file may carry any count; never walk outside the table.
int32_t usableCount(int32_t count)
{
    return std::clamp(count, 0, MaxSegments);
}

// Below this sine of the angle between two offset lines the intersection is dominated by
// rounding noise, so the joint is treated as parallel. Near-parallel offset lines meet close
// to the ends of both lines anyway, so falling back to them moves the corner by a negligible
// amount.
constexpr Real ParallelSine = 1e-9L;

struct Offsets {
    PointMm start;
    PointMm end;
};

Offsets offsetSegment(const OutlineNode &s, double d)
{
    return {getp(s.x1Mm, s.y1Mm, s.x2Mm, s.y2Mm, d), getp(s.x2Mm, s.y2Mm, s.x1Mm, s.y1Mm, d)};
}

// Intersection of the lines a.start-a.end and b.start-b.end; false when they are (nearly)
// parallel, one of them has zero length, or the values are not finite.
bool mitre(const Offsets &a, const Offsets &b, PointMm &out)
{
    const Real ax = Real(a.end.x) - a.start.x, ay = Real(a.end.y) - a.start.y;
    const Real bx = Real(b.end.x) - b.start.x, by = Real(b.end.y) - b.start.y;
    const Real cross = ax * by - ay * bx;
    const Real scale = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    if (!(std::fabs(cross) > ParallelSine * scale)) // NaN lands here too
        return false;
    out = getsec(a.start.x, a.start.y, a.end.x, a.end.y, b.start.x, b.start.y, b.end.x, b.end.y);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

} // namespace

void buildRectangle(OutlineTable &nodes, int32_t &count, double halfWidthMm, double halfHeightMm)
{
    const double x = halfWidthMm, y = halfHeightMm;
    nodes[1] = {-x, -y, x, -y};
    nodes[2] = {x, -y, x, y};
    nodes[3] = {x, y, -x, y};
    nodes[4] = {-x, y, -x, -y};
    count = 4;
}

void buildRegularPolygon(OutlineTable &nodes, int32_t &count, int32_t corners, double radiusMm,
                         PolygonNumbering numbering)
{
    const int32_t n = std::clamp(corners, 3, 100);
    const int32_t first = numbering == PolygonNumbering::Clicked ? -(n / 2) : 0;
    const Real r = radiusMm;
    auto vertex = [&](int32_t k) {
        const Real a = 2 * Pi * Real(k + first) / n - Pi / 2;
        return PointMm{double(r * std::cos(a)), double(r * std::sin(a))};
    };
    PointMm from = vertex(0);
    for (int32_t k = 0; k < n; ++k) {
        const PointMm to = vertex(k + 1);
        nodes[size_t(k + 1)] = {from.x, from.y, to.x, to.y};
        from = to;
    }
    count = n;
}

bool segmentsJoined(const OutlineNode &a, const OutlineNode &b)
{
    return std::fabs(Real(a.x2Mm) - b.x1Mm) + std::fabs(Real(a.y2Mm) - b.y1Mm) < 1e-4L;
}

PointMm getp(double x1, double y1, double x2, double y2, double d)
{
    const Real dx = Real(x2) - x1, dy = Real(y2) - y1;
    Real len = std::sqrt(dx * dx + dy * dy);
    if (len == 0)
        len = 1;
    const Real px = x1 - d * dy / len, py = y1 + d * dx / len;
    const Real qx = x1 + d * dy / len, qy = y1 - d * dx / len;
    const Real p2 = px * px + py * py, q2 = qx * qx + qy * qy;
    const bool takeP = d > 0 ? p2 < q2 : p2 > q2;
    return takeP ? PointMm{double(px), double(py)} : PointMm{double(qx), double(qy)};
}

PointMm getsec(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    const Real dx1 = Real(x2) - x1, dy1 = Real(y2) - y1;
    const Real dx2 = Real(x4) - x3, dy2 = Real(y4) - y3;
    const Real c1 = y1 * dx1 - x1 * dy1;
    const Real c2 = y3 * dx2 - x3 * dy2;
    Real x, y, u;
    if (std::fabs(dx1) > 1e-6L) {
        u = (c2 - dx2 * c1 / dx1) / (dy2 - dy1 * dx2 / dx1);
        y = (c1 - dy1 * u) / dx1;
        x = -u;
    } else {
        y = (c2 - dy2 * c1 / dy1) / (dx2 - dx1 * dy2 / dy1);
        u = (c1 - dx1 * y) / dy1;
        x = -u;
    }
    return {double(x), double(y)};
}

void getline(const OutlineTable &source, int32_t count, bool separate, double d, OutlineTable &result)
{
    const int32_t n = usableCount(count);
    if (n < 1)
        return;

    // Private copy with the wrap-around slots filled in; result may be the source itself.
    thread_local OutlineTable copy;
    std::copy(source.begin() + 1, source.begin() + n + 1, copy.begin() + 1);
    copy[0] = copy[size_t(n)];
    copy[size_t(n) + 1] = copy[1];

    // Offsets of entry i + 1 become those of entry i at the next joint; getp is deterministic.
    Offsets current = offsetSegment(copy[0], d);
    for (int32_t i = 0; i <= n; ++i) {
        const Offsets next = offsetSegment(copy[size_t(i) + 1], d);
        PointMm corner;
        if (!separate && segmentsJoined(copy[size_t(i)], copy[size_t(i) + 1]) && mitre(current, next, corner)) {
            result[size_t(i)].x2Mm = corner.x;
            result[size_t(i)].y2Mm = corner.y;
            result[size_t(i) + 1].x1Mm = corner.x;
            result[size_t(i) + 1].y1Mm = corner.y;
        } else {
            result[size_t(i)].x2Mm = current.end.x;
            result[size_t(i)].y2Mm = current.end.y;
            result[size_t(i) + 1].x1Mm = next.start.x;
            result[size_t(i) + 1].y1Mm = next.start.y;
        }
        current = next;
    }
}

double geta(double x1, double y1, double x2, double y2)
{
    const Real a = Real(x1) - x2, b = Real(y1) - y2;
    Real t = std::fabs(a) < 1e-6L ? Pi / 2 : std::atan(std::fabs(b / a));
    if (std::fabs(b) < 1e-6L)
        t = 0;
    if (a < 0)
        t = Pi - t;
    if (b < 0)
        t = 2 * Pi - t;
    return double(-t - Pi);
}

double getradius(const SealDocument &doc)
{
    return getradius(doc, doc.outlineNodeCount);
}

double getradius(const SealDocument &doc, int32_t segmentCount, int64_t *samples)
{
    if (samples)
        *samples = 0;
    switch (doc.shapeKind) {
    case ShapeKind::Circle:
        return doc.radiusMm;
    case ShapeKind::Ellipse:
        return doc.semiAxisXMm < doc.semiAxisYMm ? doc.semiAxisXMm : doc.semiAxisYMm;
    case ShapeKind::Polyline:
    case ShapeKind::RegularPolygon:
    case ShapeKind::Rectangle:
        break;
    default:
        return doc.outlineRadiusMm;
    }

    // Sampling 0.01 mm apart. A drawn outline needs at most a few ten thousand samples per
    // segment (every segment up to 10 cm keeps them all); far longer segments only come from a
    // damaged file and are sampled more coarsely, so the walk stays bounded (about 1e7 samples
    // for the whole outline at most, a small part of a render).
    constexpr Real Step = 0.01L;
    const int32_t n = usableCount(segmentCount);
    const Real maxSamples = std::clamp(Real(MaxRadiusSamples) / std::max(n, 1), 1e4L, 1e6L);
    int64_t taken = 0;

    bool found = false;
    Real best = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const OutlineNode &s = doc.outlineNodes[size_t(i)];
        const Real dx = Real(s.x2Mm) - s.x1Mm, dy = Real(s.y2Mm) - s.y1Mm;
        const Real len = std::sqrt(dx * dx + dy * dy);
        if (!std::isfinite(len) || len == 0)
            continue;
        const Real step = len / Step > maxSamples ? len / maxSamples : Step;
        double t = double(step); // the position is kept as a double between steps
        for (;;) {
            const Real px = s.x1Mm + dx * t / len, py = s.y1Mm + dy * t / len;
            const Real m = px * px + py * py;
            ++taken;
            if (!found || m < best) {
                best = m;
                found = true;
            }
            if (!(t + step < len))
                break;
            t = double(t + step);
        }
    }
    if (samples)
        *samples = taken;
    // Nothing to measure (every segment of zero length): no room inside.
    return found ? double(std::sqrt(best)) : 0.0;
}

InscribedCircle inscribedCircle(const OutlineTable &nodes, int32_t count, const AreaMm &seen)
{
    struct Edge {
        Real x1, y1, x2, y2;
    };
    std::vector<Edge> edges;
    const int32_t n = usableCount(count);
    for (int32_t i = 1; i <= n; ++i) {
        const OutlineNode &s = nodes[size_t(i)];
        edges.push_back({s.x1Mm, s.y1Mm, s.x2Mm, s.y2Mm});
    }
    if (edges.empty())
        return {};
    if (!segmentsJoined(nodes[size_t(n)], nodes[1]))
        edges.push_back({nodes[size_t(n)].x2Mm, nodes[size_t(n)].y2Mm, nodes[1].x1Mm, nodes[1].y1Mm});
    Real minX = edges[0].x1, maxX = minX, minY = edges[0].y1, maxY = minY;
    for (const Edge &e : edges) {
        for (const auto &[x, y] : {std::pair{e.x1, e.y1}, std::pair{e.x2, e.y2}}) {
            if (!std::isfinite(x) || !std::isfinite(y))
                return {};
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // Centres are looked for only where they can be seen.
    minX = std::max<Real>(minX, seen.minX), maxX = std::min<Real>(maxX, seen.maxX);
    minY = std::max<Real>(minY, seen.minY), maxY = std::min<Real>(maxY, seen.maxY);

    InscribedCircle result;
    // Distance to the outline, positive inside (even-odd rule), negative outside.
    auto signedDistance = [&](Real x, Real y) {
        bool inside = false;
        Real nearest = std::numeric_limits<Real>::infinity();
        for (const Edge &e : edges) {
            if ((e.y1 > y) != (e.y2 > y) && x < (e.x2 - e.x1) * (y - e.y1) / (e.y2 - e.y1) + e.x1)
                inside = !inside;
            const Real dx = e.x2 - e.x1, dy = e.y2 - e.y1, len2 = dx * dx + dy * dy;
            const Real t = len2 > 0 ? std::clamp(((x - e.x1) * dx + (y - e.y1) * dy) / len2, Real(0), Real(1)) : 0;
            const Real px = e.x1 + t * dx - x, py = e.y1 + t * dy - y;
            nearest = std::min(nearest, px * px + py * py);
        }
        result.segmentChecks += int64_t(edges.size());
        return (inside ? 1 : -1) * std::sqrt(nearest);
    };

    // Square cells, best first by the most any point of a cell could reach (its centre's distance
    // plus half its diagonal); a cell that cannot beat the best by the precision is not split.
    struct Cell {
        Real x, y, half, d, reach;
        bool operator<(const Cell &o) const { return reach < o.reach; }
    };
    auto cell = [&](Real x, Real y, Real half) {
        const Real d = signedDistance(x, y);
        return Cell{x, y, half, d, d + half * std::numbers::sqrt2_v<long double>};
    };
    const Real width = maxX - minX, height = maxY - minY;
    if (!(std::min(width, height) > 0))
        return result;
    // The first cells are squares as large as the area is narrow, at most MaxFirstCells along
    // its length; the precision is 0.001 mm, coarser only for an area wider than
    // MaxStepsAcross times that.
    constexpr int MaxFirstCells = 1024;
    constexpr Real MaxStepsAcross = 1 << 19;
    const Real size = std::max(std::min(width, height), std::max(width, height) / MaxFirstCells);
    const Real precision = std::max(0.001L, std::max(width, height) / MaxStepsAcross);
    std::priority_queue<Cell> queue;
    // Counted as well, so that coordinates too large for the step to move them end the rows.
    Real x = minX;
    for (int i = 0; x < maxX && i <= MaxFirstCells; ++i, x += size) {
        Real y = minY;
        for (int j = 0; y < maxY && j <= MaxFirstCells && result.segmentChecks < MaxInscribedSegmentChecks;
             ++j, y += size)
            queue.push(cell(x + size / 2, y + size / 2, size / 2));
    }
    Cell best = cell((minX + maxX) / 2, (minY + maxY) / 2, 0);
    while (!queue.empty() && result.segmentChecks < MaxInscribedSegmentChecks) {
        const Cell c = queue.top();
        queue.pop();
        if (c.d > best.d)
            best = c;
        if (c.reach - best.d <= precision)
            continue;
        const Real h = c.half / 2;
        for (const Real dx : {-h, h})
            for (const Real dy : {-h, h})
                queue.push(cell(c.x + dx, c.y + dy, h));
    }
    result.radiusMm = std::max(0.0, double(best.d));
    return result;
}

} // namespace velunor
