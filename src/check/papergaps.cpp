#include "check/papergaps.h"

#include "check/pixelmasks.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <tuple>
#include <unordered_map>

namespace velunor::check {

// How the gaps are found
// ----------------------
// Every paper pixel learns the ink pixel nearest to it (one distance transform that labels its
// nearest ink). Where two neighbouring pixels have nearest inks far apart, the line between those
// two inks crosses the paper: a crossing, as wide as the inks lie apart less the ink's own edge
// pixels (told from their coverage). The crossings narrower than the limit, on the middle line of
// the paper, make up the gaps; each gap is told by its narrowest crossing.
//
// Not every crossing is a gap. Its two inks must be separate stretches of edge: they lie on
// the edges of two different pieces of ink, or on one edge but far apart along it, where the
// paper between them is one of these:
//
//        a  b            a   b            a   b        a: the crossing's one ink, b its
//        \  /            |   |          /  \ /  \      other; along the edge from a
//         \/             |___|          \_______/      to b runs the dead end.
//       wedge            slot             neck
//
// A wedge (the V inside М, where the diagonal of И meets a stem) narrows to nothing at its apex;
// ink spreading into it only rounds the apex off and what is left still reads, so it is no gap
// under any rule. A slot keeps its width and fills from end to end; a neck opens into a counter
// behind it, which the ink closes off. Measuring how far apart a and b lie along the edge
// cannot tell them apart (a sharp wedge is as long as any slot for its width); how the width
// changes towards the apex can. So, for a crossing on one edge:
//  - the dead end must be at least three widths long and half the limit deep, and the crossing
//    two whole pixels of paper across (a hard-edged picture ends a sharp wedge in a crack a
//    pixel or two wide between parallel pixel steps);
//  - the paper either side of the crossing is told apart: an edge running far round (open
//    paper, a large counter) or paper that widens to half as much again, or to the limit,
//    towards the side's apex widens; otherwise the narrow part of that side, from where it
//    opens to the limit down to the apex, keeps its width when it is three quarters as wide
//    three quarters of the way in as a quarter of the way in (a wedge: a third), and narrows
//    when not. Taking the whole narrow part, not just the crossing's piece of it, keeps the
//    crack at a wedge's apex, parallel in the small, with the wedge it ends;
//  - a side that keeps its width is a slot, and paper that widens on both sides a neck: gaps.
//    A side that narrows is a wedge, even when the other widens (a triangular counter measured
//    across near its base).
// The apex of a side is the point of its edge farthest from the line through a and b; the two
// sides of the dead end are followed to it each at its own pace, since a crossing may run
// aslant.
//
// A counter (paper enclosed by ink) too small for any crossing is a gap of its own when it is
// narrower than the limit everywhere: it fills up. One a pixel wide is the closed-off end of a
// wedge's crack, not a counter.
//
// Why this way: the width is measured between the two ink pixels that bound the paper, so it
// is what the picture holds to a pixel and does not depend on the rule it is held to (an
// opening by a disc of the rule's width, as the check once did, reads a wedge as wide as the
// disc that no longer fits in it). The cost is one labelled distance transform, one tracing of
// the edges and one pass over the paper near ink, all linear in the pixels; following edges to
// tell wedges from slots is only done for crossings already narrower than the limit whose inks
// lie on one edge.

namespace {

constexpr double EdgeLengthInWidths = 3.0;
constexpr double SlotWidthKept = 0.75;
constexpr double NeckWidening = 1.5;
constexpr double LongSideInLimits = 8.0;
constexpr size_t NamingSamples = 24;
constexpr double CounterLengthInWidths = 3.0;
constexpr double MinimumSlotPx = 3.0;
constexpr double MinimumSlotDepthPx = 8.0;

struct Edges {
    std::vector<std::vector<cv::Point>> traced;
    std::vector<int> pieceOf; // the piece of ink an edge bounds (its outer edge's number)
    // Pixel (y * width + x) to the traced edge through it and its place along that edge, the
    // first tracing that passes it: only edge pixels are kept, not an image-sized map.
    std::unordered_map<int, std::pair<int, int>> onEdge;
    int width = 0, height = 0;

    double limitPx = 0;
    double slotDepthPx = 0;

    Edges(const cv::Mat &ink, int labelCount, double limit)
        : limitPx(limit), slotDepthPx(std::max(limit / 2, MinimumSlotDepthPx)), memo(size_t(labelCount), 0)
    {
        std::vector<cv::Vec4i> hierarchy;
        cv::findContours(ink, traced, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_NONE);
        // Two levels: a piece's outer edge, and the edges of its counters under it.
        for (size_t e = 0; e < traced.size(); ++e) {
            pieceOf.push_back(hierarchy[e][3] < 0 ? int(e) : hierarchy[e][3]);
            if (hierarchy[e][3] >= 0)
                counterEdges.push_back(int(e));
        }
        width = ink.cols, height = ink.rows;
        size_t points = 0;
        for (const std::vector<cv::Point> &edge : traced)
            points += edge.size();
        onEdge.reserve(points);
        for (int e = 0; e < int(traced.size()); ++e) {
            const std::vector<cv::Point> &edge = traced[size_t(e)];
            for (int i = 0; i < int(edge.size()); ++i)
                onEdge.try_emplace(edge[size_t(i)].y * width + edge[size_t(i)].x, e, i);
        }
    }

    // The counters: edges that bound paper inside a piece.
    std::vector<int> counterEdges;

    // The edge an ink pixel lies on; a pixel that only touches paper at a corner is not traced,
    // so a traced neighbour stands in for it.
    bool find(cv::Point p, int &edge, int &pos) const
    {
        for (const cv::Point d : {cv::Point(0, 0), cv::Point(1, 0), cv::Point(-1, 0), cv::Point(0, 1), cv::Point(0, -1),
                                  cv::Point(1, 1), cv::Point(-1, -1), cv::Point(1, -1), cv::Point(-1, 1)}) {
            const cv::Point q = p + d;
            if (q.x < 0 || q.y < 0 || q.x >= width || q.y >= height)
                continue;
            if (const auto it = onEdge.find(q.y * width + q.x); it != onEdge.end()) {
                edge = it->second.first;
                pos = it->second.second;
                return true;
            }
        }
        return false;
    }

    // find() for the ink pixel of a label of the distance transform, remembered: the crossings
    // ask about the same few edge pixels over and over.
    mutable std::vector<int> memo; // by label: 0 not asked yet, -1 on no edge, else 1 + index in answers
    mutable std::vector<std::pair<int, int>> answers;
    bool findByLabel(int label, cv::Point p, int &edge, int &pos) const
    {
        int &m = memo[size_t(label)];
        if (m == 0) {
            int e = 0, i = 0;
            if (find(p, e, i)) {
                answers.emplace_back(e, i);
                m = int(answers.size());
            } else {
                m = -1;
            }
        }
        if (m < 0)
            return false;
        std::tie(edge, pos) = answers[size_t(m - 1)];
        return true;
    }

    // Whether inks a and b (of those labels), e apart, are separate stretches of edge (see the
    // top of the file).
    bool separate(cv::Point a, int la, cv::Point b, int lb, double e) const
    {
        int ea = 0, eb = 0, ia = 0, ib = 0;
        if (!findByLabel(la, a, ea, ia) || !findByLabel(lb, b, eb, ib))
            return false;
        if (pieceOf[size_t(ea)] != pieceOf[size_t(eb)])
            return true;
        // Paper lies on one side of an edge only: the outer edge of a piece and the edge of one of
        // its counters never face each other across paper. They seem to where a pixel lies on
        // both (a stroke one pixel thin), which is told as one of the two.
        if (ea != eb)
            return false;
        const std::vector<cv::Point> &edge = traced[size_t(ea)];
        const int n = int(edge.size());
        const int forward = ((ib - ia) % n + n) % n; // steps from a to b going forward
        const int along = std::min(forward, n - forward);
        if (e < MinimumSlotPx || along < EdgeLengthInWidths * e || along < slotDepthPx * 2)
            return false;
        const int step = forward <= n - forward ? 1 : -1;
        const Side near = sideOf(edge, ia, ib, step, along, e);
        if (near == Side::Keeps)
            return true;
        const Side far = sideOf(edge, ia, ib, -step, n - along, e);
        return far == Side::Keeps || (near == Side::Widens && far == Side::Widens);
    }

    enum class Side { Widens, Keeps, Narrows };

    // The paper on one side of the crossing from a (at ia) to b (at ib): the edge from a runs
    // `along` steps in direction step to b round it.
    Side sideOf(const std::vector<cv::Point> &edge, int ia, int ib, int step, int along, double e) const
    {
        // An edge that runs this far round bounds open paper or a large counter.
        if (along > LongSideInLimits * limitPx + 64)
            return Side::Widens;
        const int n = int(edge.size());
        const auto at = [&](int from, int k) { return edge[size_t(((from + k) % n + n) % n)]; };
        const cv::Point a = edge[size_t(ia)], b = edge[size_t(ib)];
        const cv::Point2d da = cv::Point2d(b - a) / std::max(e, 1.0);
        int apex = along / 2;
        double deepest = -1;
        const int stride = std::max(1, along / 64);
        for (int k = 0; k <= along; k += stride) {
            const cv::Point2d p = cv::Point2d(at(ia, step * k) - a);
            const double depth = std::abs(p.x * da.y - p.y * da.x);
            if (depth > deepest)
                deepest = depth, apex = k;
        }
        const int toApexA = std::max(apex, 1), toApexB = std::max(along - apex, 1);
        // Points of the two sides, each k of its own steps (in a's pace) from a and from b;
        // negative k leads away from the apex, out of this side.
        const auto across = [&](double k) {
            const cv::Point pa = at(ia, step * int(std::lround(k)));
            const cv::Point pb = at(ib, -step * int(std::lround(k * toApexB / toApexA)));
            return std::hypot(double(pa.x - pb.x), double(pa.y - pb.y));
        };
        for (const double share : {0.25, 0.5, 0.75}) {
            const double width = across(share * toApexA);
            // (Paper between two ink pixels is a pixel less than the distance between them.)
            if (width >= NeckWidening * e + 1 || width - 1 >= limitPx)
                return Side::Widens;
        }
        // Where the paper opens to the limit the other way: the mouth of the narrow part, looked
        // for no farther than halfway round the other side.
        double mouth = 0;
        const double farthest = std::min(4.0 * toApexA + 64, (n - along) / 2.0);
        while (mouth < farthest && across(-mouth) - 1 < limitPx)
            mouth += 1;
        const double length = mouth + toApexA;
        const double outer = across(0.25 * length - mouth), inner = across(0.75 * length - mouth);
        return inner >= SlotWidthKept * outer + 0.5 ? Side::Keeps : Side::Narrows;
    }
};

struct Crossing {
    cv::Point paper;
    cv::Point a, b;
    double width;
};

} // namespace

std::vector<PaperGap> findPaperGaps(const cv::Mat &ink, const Coverage &coverage, const cv::Mat &within, double limitPx)
{
    cv::Mat paper;
    cv::bitwise_not(ink, paper);
    cv::Mat distance, labels;
    cv::distanceTransform(paper, distance, labels, cv::DIST_L2, cv::DIST_MASK_5, cv::DIST_LABEL_PIXEL);
    // The transform numbers the ink pixels from 1 in reading order: the ink of a label is found
    // by reading the ink mask alone.
    const int highest = cv::countNonZero(ink);
    std::vector<cv::Point> inkOf(size_t(highest) + 1);
    size_t next = 1;
    for (int y = 0; y < ink.rows; ++y) {
        const uchar *m = ink.ptr<uchar>(y);
        for (int x = 0; x < ink.cols; ++x) {
            if (m[x])
                inkOf[next++] = cv::Point(x, y);
        }
    }
    const Edges edges(ink, highest + 1, limitPx);

    // A pixel farther from ink than this lies in paper at least as wide as the limit.
    const float reach = float(limitPx / 2 + 2);
    const auto share = [&](cv::Point p) { return double(coverage.at(p)); };
    std::vector<Crossing> crossings;
    cv::Mat ridge = cv::Mat::zeros(ink.size(), CV_8U);
    for (int y = 0; y < ink.rows; ++y) {
        const float *d = distance.ptr<float>(y);
        const uchar *w = within.ptr<uchar>(y);
        for (int x = 0; x < ink.cols; ++x) {
            if (d[x] == 0 || d[x] > reach || !w[x])
                continue;
            const cv::Point p(x, y);
            const int la = labels.at<int>(p);
            const cv::Point a = inkOf[size_t(la)];
            Crossing best{p, a, a, limitPx};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const cv::Point q(x + dx, y + dy);
                    if ((dx == 0 && dy == 0) || q.x < 0 || q.y < 0 || q.x >= ink.cols || q.y >= ink.rows)
                        continue;
                    // An ink pixel's label is its own.
                    const int lb = labels.at<int>(q);
                    const cv::Point b = ink.at<uchar>(q) ? q : inkOf[size_t(lb)];
                    const int squared = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
                    // Inks closer than two pixels have no whole paper pixel between them: the
                    // inner corner of one edge. (Most neighbours end here, before any root.)
                    if (squared < 4 || squared >= (best.width + 1) * (best.width + 1))
                        continue;
                    const double e = std::sqrt(double(squared));
                    // The ink of an edge pixel reaches into it as far as it covers it.
                    const double width = e + 1 - share(a) - share(b);
                    if (width < best.width && edges.separate(a, la, b, lb, e))
                        best = {p, a, b, width};
                }
            }
            if (best.width < limitPx) {
                crossings.push_back(best);
                ridge.at<uchar>(p) = 255;
            }
        }
    }

    std::vector<PaperGap> gaps;
    cv::Mat pieces, stats, centroids;
    const int count = cv::connectedComponentsWithStats(ridge, pieces, stats, centroids, 8, CV_32S);
    gaps.resize(size_t(std::max(0, count - 1)));
    std::vector<std::vector<cv::Point>> ends(gaps.size());
    for (int i = 1; i < count; ++i) {
        PaperGap &g = gaps[size_t(i - 1)];
        g.box = cv::Rect(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                         stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
        cv::compare(pieces(g.box), i, g.mask, cv::CMP_EQ);
        g.widthPx = limitPx;
    }
    for (const Crossing &c : crossings) {
        const size_t i = size_t(pieces.at<int>(c.paper) - 1);
        PaperGap &g = gaps[i];
        if (c.width < g.widthPx) {
            g.widthPx = c.width;
            g.sideA = c.a;
            g.sideB = c.b;
            g.place = (cv::Point2d(c.a) + cv::Point2d(c.b)) / 2;
        }
        ends[i].push_back(c.a);
        ends[i].push_back(c.b);
    }
    for (size_t i = 0; i < gaps.size(); ++i) {
        const size_t stride = std::max<size_t>(1, ends[i].size() / NamingSamples);
        for (size_t k = 0; k < ends[i].size(); k += stride)
            gaps[i].inkEnds.push_back(ends[i][k]);
    }

    // Counters: paper enclosed by ink (not reaching the picture's edge) narrower than the limit
    // everywhere. Each lies inside the edge of a counter of a piece of ink (paper four-connected
    // is enclosed by ink eight-connected), within that edge's box: the paper of such a box that
    // keeps off its border is enclosed, and one enclosed counter may be found from more than one
    // edge (a piece inside a counter), so each is kept once, by its first pixel.
    const double longest = CounterLengthInWidths * limitPx + 2;
    std::vector<std::pair<std::pair<int, int>, PaperGap>> counters;
    for (const int e : edges.counterEdges) {
        const cv::Rect around = cv::boundingRect(edges.traced[size_t(e)]);
        // Longer ones are channels, which the crossings measure.
        if (around.width - 2 > longest || around.height - 2 > longest)
            continue;
        cv::Mat holes, holeStats, holeCentres;
        const int holeCount = cv::connectedComponentsWithStats(paper(around), holes, holeStats, holeCentres, 4, CV_32S);
        for (int i = 1; i < holeCount; ++i) {
            const cv::Rect local(holeStats.at<int>(i, cv::CC_STAT_LEFT), holeStats.at<int>(i, cv::CC_STAT_TOP),
                                 holeStats.at<int>(i, cv::CC_STAT_WIDTH), holeStats.at<int>(i, cv::CC_STAT_HEIGHT));
            if (local.x == 0 || local.y == 0 || local.br().x == around.width || local.br().y == around.height ||
                local.width > longest || local.height > longest)
                continue;
            const cv::Rect box = local + around.tl();
            cv::Mat mask;
            cv::compare(holes(local), i, mask, cv::CMP_EQ);
            // Its first pixel in reading order: the leftmost of its top row.
            const uchar *top = mask.ptr<uchar>(0);
            const std::pair<int, int> first(box.y, box.x + int(std::find(top, top + mask.cols, 255) - top));
            if (std::any_of(counters.begin(), counters.end(), [&](const auto &c) { return c.first == first; }))
                continue;
            double deepest = 0;
            cv::Point at;
            cv::minMaxLoc(distance(box), nullptr, &deepest, nullptr, &at, mask);
            at += box.tl();
            if (!within.at<uchar>(at))
                continue;
            // As wide as twice its deepest pixel's distance from ink, less the ink's own half pixel
            // either side.
            const double width = 2 * deepest - 1;
            if (width >= limitPx || width < MinimumSlotPx - 1)
                continue;
            PaperGap g;
            g.box = box;
            g.mask = mask;
            g.widthPx = std::max(0.0, width);
            g.place = at;
            g.sideA = g.sideB = inkOf[size_t(labels.at<int>(at))];
            g.inkEnds = {g.sideA};
            g.counter = true;
            counters.emplace_back(first, std::move(g));
        }
    }
    // In the order a scan of the picture meets them.
    std::sort(counters.begin(), counters.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &[first, g] : counters)
        gaps.push_back(std::move(g));
    return gaps;
}

} // namespace velunor::check
