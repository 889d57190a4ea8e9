#include "check/designcheck.h"

#include "check/checkbudget.h"
#include "check/glyphshapes.h"
#include "check/papergaps.h"
#include "check/pixelmasks.h"
#include "document/sealdocument.h"
#include "document/sealsize.h"
#include "render/outlineregion.h"
#include "render/preview.h"
#include "render/renderlog.h"
#include "render/sealhits.h"

#include <QSet>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <map>
#include <new>
#include <opencv2/imgproc.hpp>

namespace velunor {

using namespace check;

namespace {

// What the opening removes at a corner of a shape is a sliver a few pixels in size; a real
// fault removes more than this many squared radii.
constexpr double FaultAreaInRadii = 4.0;
// A piece of ink the opening removes that reaches no farther than this many minimum widths from
// the ink it kept is the tip of a shape narrowing to a point. A star's 36° point loses
// 1.1 widths; a letter's sharper apex a little more; a stroke too thin to make runs on.
// On the check's pixels a point ends in a staircase that reaches a pixel or two farther.
constexpr double TipReachInWidths = 1.5;
constexpr double TipStaircasePx = 2.0;
// Findings of one kind and one text closer than this are one place.
constexpr double SamePlaceMm = 1.0;
constexpr size_t MaxFindings = 300;
constexpr double PixelsPerSmallestRule = 4;
constexpr double BodyDepthShare = 0.75;

// Angular bins a fault along the seal is split into, so its marks follow it.
constexpr int RingBins = 72;
// A fault spanning more bins than this is told as an arc.
constexpr int ArcFromBins = 6;
// Seen from the centre, a fault along the seal covers no more depth than this share of its
// distance (or a millimetre) in this share of its directions.
constexpr double BandDepthShare = 0.15;
constexpr double BandedShare = 0.9;

QString textName(int run)
{
    return elementName(textElementOfRun(run));
}

// Several elements by name: one text with its letters ("Строка 1, верхний текст: «Д» и «Л»"),
// two lines ("Рамка, линия 1 и Рамка, линия 2").
QString namesOf(const std::vector<SealElement> &elements)
{
    QStringList groups;
    std::vector<std::pair<SealElement, QStringList>> byElement;
    for (const SealElement &e : elements) {
        if (e.isNone())
            continue;
        auto it =
            std::find_if(byElement.begin(), byElement.end(), [&](const auto &g) { return g.first.sameElement(e); });
        if (it == byElement.end()) {
            byElement.push_back({e, {}});
            it = byElement.end() - 1;
        }
        const QString letter = QStringLiteral("«%1»").arg(e.ch);
        if (e.isText() && !e.ch.isNull() && !it->second.contains(letter))
            it->second.append(letter);
    }
    for (auto &[e, letters] : byElement) {
        SealElement plain = e;
        plain.ch = QChar();
        QString name = elementName(plain);
        if (!letters.isEmpty()) {
            const QString last = letters.takeLast();
            name += QStringLiteral(": ") +
                    (letters.isEmpty() ? last : letters.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last);
        }
        groups.append(name);
    }
    return groups.join(QStringLiteral(" и "));
}

struct Checker {
    Checker(const SealDocument &d, const CheckRules &r) : doc(d), rules(r) {}

    const SealDocument &doc;
    const CheckRules &rules;
    double ppm = 0; // pixels per millimetre
    int side = 0;
    int centre = 0; // centre pixel (both axes)
    const RenderLog *log = nullptr;
    cv::Mat ink;
    Coverage coverage; // how much of each pixel the ink covers
    cv::Mat inside;    // inside the outline, a little grown
    std::vector<GlyphShape> shapes;
    QSet<int> microLines; // ring lines of microtext
    cv::Mat microZone;    // cells of the microtext glyphs
    std::vector<Finding> findings;

    QRectF toMm(const cv::Rect &r) const
    {
        return QRectF((r.x - centre) / ppm, (r.y - centre) / ppm, r.width / ppm, r.height / ppm);
    }
    // The middle of a pixel (or a point between pixels) in millimetres.
    QPointF toMm(cv::Point2d pixel) const { return {(pixel.x + 0.5 - centre) / ppm, (pixel.y + 0.5 - centre) / ppm}; }
    static cv::Point2d middleOf(const cv::Rect &r) { return {r.x + (r.width - 1) / 2.0, r.y + (r.height - 1) / 2.0}; }
    bool isMicro(const GlyphShape &s) const { return !s.centre && microLines.contains(s.line); }

    void add(FindingKind kind, const QList<cv::Rect> &parts, double valueMm, double limitMm, const QString &where,
             cv::Point2d place)
    {
        Finding f;
        f.kind = kind;
        f.placeMm = toMm(place);
        for (const cv::Rect &r : parts) {
            f.partsMm.append(toMm(r));
            f.boxMm = f.boxMm.isNull() ? toMm(r) : f.boxMm.united(toMm(r));
        }
        f.valueMm = valueMm;
        f.limitMm = limitMm;
        f.where = where;
        findings.push_back(f);
    }

    // 1 + the glyph shape that drew an ink pixel (the last drawn where several did), 0 where
    // none did. Asked for a few pixels per finding, so the shapes are searched rather than an
    // image-sized map of owners made.
    int ownerAt(cv::Point p) const
    {
        for (size_t i = shapes.size(); i-- > 0;) {
            const GlyphShape &s = shapes[i];
            if (!s.white && s.box.contains(p) && s.mask.at<uchar>(p - s.box.tl()))
                return int(i + 1);
        }
        return 0;
    }

    bool microInk(cv::Point p) const
    {
        const int g = ownerAt(p);
        return g > 0 && isMicro(shapes[size_t(g - 1)]);
    }

    // What drew an ink pixel: a letter (from the glyphs drawn alone), else a line or picture of
    // the render's log.
    SealElement inkElement(cv::Point p) const
    {
        if (const int g = ownerAt(p); g > 0)
            return letterOf(shapes[size_t(g - 1)]);
        return lineOrPictureAt(*log, QPointF(p.x + 0.5, p.y + 0.5));
    }

    // A fault that runs along the seal is told as the arc it covers, with a part every few
    // degrees so its marks follow it all the way (one box round a ring frames nothing).
    void followRing(Finding &f, const cv::Mat &mask, const cv::Rect &box) const
    {
        std::array<cv::Rect, RingBins> bins{};
        std::array<double, RingBins> low{}, high{}, nearest{}, farthest{};
        for (int y = 0; y < mask.rows; ++y) {
            const uchar *m = mask.ptr<uchar>(y);
            for (int x = 0; x < mask.cols; ++x) {
                if (!m[x])
                    continue;
                const cv::Point p(box.x + x, box.y + y);
                double angle = std::atan2(-(p.y + 0.5 - centre), p.x + 0.5 - centre) * 180 / CV_PI;
                if (angle < 0)
                    angle += 360;
                const double radius = std::hypot(p.x + 0.5 - centre, p.y + 0.5 - centre);
                const size_t bin = size_t(std::min(RingBins - 1, int(angle / 360 * RingBins)));
                if (bins[bin].empty()) {
                    bins[bin] = cv::Rect(p, cv::Size(1, 1));
                    low[bin] = high[bin] = angle;
                    nearest[bin] = farthest[bin] = radius;
                } else {
                    bins[bin] |= cv::Rect(p, cv::Size(1, 1));
                    low[bin] = std::min(low[bin], angle);
                    high[bin] = std::max(high[bin], angle);
                    nearest[bin] = std::min(nearest[bin], radius);
                    farthest[bin] = std::max(farthest[bin], radius);
                }
            }
        }
        const int occupied = int(std::count_if(bins.begin(), bins.end(), [](const cv::Rect &r) { return !r.empty(); }));
        if (occupied <= ArcFromBins)
            return;
        // It runs along the seal when, seen from the centre, it is a band: in almost every
        // direction it covers little depth for its distance. (A straight gap across the centre
        // also covers many directions, each over its whole length.)
        int banded = 0;
        for (size_t bin = 0; bin < bins.size(); ++bin) {
            if (!bins[bin].empty() && farthest[bin] - nearest[bin] <= std::max(ppm, BandDepthShare * farthest[bin]))
                ++banded;
        }
        if (banded < BandedShare * occupied)
            return;
        f.partsMm.clear();
        for (const cv::Rect &r : bins) {
            if (!r.empty())
                f.partsMm.append(toMm(r));
        }
        // The arc is what the longest run of empty bins leaves; every run of empty bins starts
        // after an occupied one.
        int bestStart = -1, bestLength = 0;
        for (int start = 0; start < RingBins; ++start) {
            if (!bins[size_t(start)].empty() || bins[size_t((start + RingBins - 1) % RingBins)].empty())
                continue;
            int length = 0;
            while (bins[size_t((start + length) % RingBins)].empty())
                ++length;
            if (length > bestLength)
                bestStart = start, bestLength = length;
        }
        f.alongRing = true;
        if (bestStart < 0) {
            f.fromDegrees = 0;
            f.toDegrees = 360;
            return;
        }
        f.fromDegrees = low[size_t((bestStart + bestLength) % RingBins)];
        f.toDegrees = high[size_t((bestStart + RingBins - 1) % RingBins)];
        if (f.toDegrees < f.fromDegrees)
            f.toDegrees += 360;
    }

    void buildOutlineRegion()
    {
        const QImage region = outlineRegion(doc, side);
        inside = inkMask(region);
        if (cv::countNonZero(inside) == 0)
            inside.setTo(255);
        // The outline's own edge pixels and rounding of the strokes drawn on it.
        cv::dilate(inside, inside, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));
    }

    void findMicrotext()
    {
        std::map<int, bool> allSmall;
        for (const GlyphShape &s : shapes) {
            if (s.centre)
                continue;
            auto [it, fresh] = allSmall.emplace(s.line, true);
            it->second = it->second && s.emMm < MicrotextEmMm;
        }
        for (auto [line, small] : allSmall) {
            if (small)
                microLines.insert(line);
        }
        microZone = cv::Mat::zeros(side, side, CV_8U);
        std::map<int, QList<cv::Rect>> parts;
        std::map<int, double> smallest;
        for (const GlyphShape &s : shapes) {
            if (!isMicro(s))
                continue;
            cv::fillConvexPoly(microZone, s.cell, 255);
            parts[s.line].append(s.box);
            if (s.letter)
                smallest[s.line] = smallest.count(s.line) ? std::min(smallest[s.line], s.letterMm) : s.letterMm;
        }
        cv::dilate(microZone, microZone, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));
        for (auto &[line, boxes] : parts)
            add(FindingKind::Microtext, boxes, smallest.count(line) ? smallest[line] : 0, MicrotextLetterMm,
                QStringLiteral("Строка %1").arg(line), middleOf(boxes.first()));
    }

    static double tipReach(double radius) { return TipReachInWidths * 2 * radius + TipStaircasePx; }

    int faultArea(double radius) const { return std::max(3, int(std::lround(FaultAreaInRadii * radius * radius))); }

    // The narrowest width of a piece of thin ink in pixels, and where: the shortest chord among
    // its middle pixels (as deep as their neighbours across) in the body of the piece (at least
    // three quarters as deep as its deepest), leaving out the rounded ends of strokes and the
    // tapering points of a shape that is thin all over (the horns of a breve). Middle pixels are tried from the
    // shallowest; a deeper one cannot be narrower than twice its depth less its edge pixels.
    static std::pair<double, cv::Point> narrowestChord(const Blob &b, const cv::Mat &labels, const cv::Mat &depth,
                                                       cv::Point origin, const Coverage &cover)
    {
        std::vector<std::pair<float, cv::Point>> middle;
        // depth covers the piece with a margin, from origin; off the picture reads 0.
        const auto d = [&](int x, int y) {
            x -= origin.x, y -= origin.y;
            return x < 0 || y < 0 || x >= depth.cols || y >= depth.rows ? 0.f : depth.at<float>(y, x);
        };
        for (int y = b.box.y; y < b.box.br().y; ++y) {
            for (int x = b.box.x; x < b.box.br().x; ++x) {
                if (labels.at<int>(y, x) != b.label)
                    continue;
                const float here = d(x, y);
                const bool ridge = (here >= d(x - 1, y) && here >= d(x + 1, y)) ||
                                   (here >= d(x, y - 1) && here >= d(x, y + 1)) ||
                                   (here >= d(x - 1, y - 1) && here >= d(x + 1, y + 1)) ||
                                   (here >= d(x - 1, y + 1) && here >= d(x + 1, y - 1));
                if (ridge && here >= BodyDepthShare * b.maxDepth)
                    middle.emplace_back(here, cv::Point(x, y));
            }
        }
        std::stable_sort(middle.begin(), middle.end(), [](const auto &p, const auto &q) { return p.first < q.first; });
        constexpr int MostTried = 400;
        double best = 1e9;
        cv::Point at = b.deepest;
        int tried = 0;
        for (const auto &[depthHere, p] : middle) {
            if (2 * depthHere - 3 > best || ++tried > MostTried)
                break;
            double side = 0;
            const double w = chordWidth(cover, cv::Point2d(p), 2 * depthHere + 4, &side);
            if (side < w / 2 || w >= best)
                continue;
            best = w;
            at = p;
        }
        if (best == 1e9)
            best = chordWidth(cover, cv::Point2d(b.deepest), 2 * b.maxDepth + 4);
        return {best, at};
    }

    // Ink narrower than widthMm: found as what an opening by a disc that wide removes, then
    // measured across and reported where it is below widthMm. region lies at offset in the
    // picture; cover is its coverage.
    void reportThin(const cv::Mat &region, const Coverage &cover, cv::Point offset, double widthMm,
                    const cv::Mat &exempt)
    {
        // Half a pixel more than the width, so a stroke drawn just under it on the pixel grid
        // (a 0.05 mm line two pixels here, three there) goes wholly; the chord decides.
        const double radius = widthMm * ppm / 2;
        cv::Mat labels;
        const cv::Mat opened = openByDisc(region, radius + 0.5);
        cv::Mat removed = region & ~opened;
        if (!exempt.empty())
            removed &= ~exempt;
        // The pieces of one line are one finding, told by its narrowest place.
        struct LinePieces {
            double width = 1e9;
            cv::Point at;
            cv::Rect box;
            std::vector<std::pair<cv::Rect, cv::Mat>> masks;
        };
        std::vector<std::pair<QString, LinePieces>> lines;
        for (Blob b : blobsOf(removed, cv::Mat(), faultArea(radius), &labels)) {
            // Ink narrows to points that may go.
            if (isTip(b, labels, opened, tipReach(radius)))
                continue;
            // Every removed pixel lies less than the radius deep, and its neighbours are only
            // compared with it: distances from a margin a little wider are exact where they count.
            cv::Point origin;
            const cv::Mat depth = depthAround(region, b.box, int(std::ceil(radius + 0.5)) + 2, origin);
            deepestOf(b, labels, depth, origin);
            const auto [width, at] = narrowestChord(b, labels, depth, origin, cover);
            if (width >= widthMm * ppm)
                continue;
            const SealElement element = inkElement(at + offset);
            const QString name = namesOf({element});
            if (element.isText() || element.isNone()) {
                add(FindingKind::ThinStroke, {b.box + offset}, width / ppm, widthMm, name, at + offset);
                followRing(findings.back(), labels(b.box) == b.label, b.box + offset);
                continue;
            }
            auto it = std::find_if(lines.begin(), lines.end(), [&](const auto &l) { return l.first == name; });
            if (it == lines.end()) {
                lines.push_back({name, {}});
                it = lines.end() - 1;
            }
            LinePieces &line = it->second;
            if (width < line.width)
                line.width = width, line.at = at + offset;
            line.box = line.box.empty() ? b.box + offset : line.box | (b.box + offset);
            line.masks.emplace_back(b.box + offset, labels(b.box) == b.label);
        }
        for (auto &[name, line] : lines) {
            cv::Mat mask = cv::Mat::zeros(line.box.size(), CV_8U);
            for (const auto &[box, piece] : line.masks)
                mask(box - line.box.tl()) |= piece;
            add(FindingKind::ThinStroke, {line.box}, line.width / ppm, widthMm, name, line.at);
            followRing(findings.back(), mask, line.box);
        }
    }

    void checkStrokes()
    {
        reportThin(ink, coverage, {0, 0}, rules.strokeMm, microZone);
        // Microtext letters are held to their own stroke, glyph by glyph: the glyph shapes
        // themselves (white letters on a band are as thick as their shapes, like ink letters).
        const double radius = MicrotextStrokeMm * ppm / 2;
        for (const GlyphShape &s : shapes) {
            if (!isMicro(s))
                continue;
            cv::Mat depth, labels;
            const cv::Mat opened = openByDisc(s.mask, radius);
            const cv::Mat removed = s.mask & ~opened;
            // Most glyphs lose nothing to the opening: nothing to measure.
            if (cv::countNonZero(removed) == 0)
                continue;
            cv::distanceTransform(s.mask, depth, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
            for (Blob b : blobsOf(removed, depth, faultArea(radius), &labels)) {
                if (isTip(b, labels, opened, tipReach(radius)))
                    continue;
                b.box += s.box.tl();
                add(FindingKind::ThinStroke, {b.box}, std::max(0.0, (2 * b.maxDepth - 0.5) / ppm), MicrotextStrokeMm,
                    namesOf({letterOf(s)}), b.deepest + s.box.tl());
            }
        }
    }

    void checkGaps()
    {
        const cv::Mat within = inside & ~microZone;
        // The render's hard edges put a boundary pixel wholly to the ink, so paper drawn exactly
        // as wide as the limit may read a pixel short of it; only what is short by more is a gap.
        for (const PaperGap &g : findPaperGaps(ink, coverage, within, rules.gapMm * ppm - 1)) {
            const SealElement a = inkElement(g.sideA), b = inkElement(g.sideB);
            // Filling between two underscores joins the line they were typed to draw; microtext
            // only has to keep clear of other ink.
            if ((a.isText() && a.sameElement(b) && a.ch == u'_' && b.ch == u'_') ||
                (microInk(g.sideA) && microInk(g.sideB)))
                continue;
            std::vector<SealElement> sides{a, b};
            for (const cv::Point &p : g.inkEnds)
                sides.push_back(inkElement(p));
            add(FindingKind::NarrowGap, {g.box}, std::max(0.0, g.widthPx / ppm), rules.gapMm, namesOf(sides), g.place);
            followRing(findings.back(), g.mask, g.box);
        }
    }

    void checkLetters()
    {
        std::map<int, QList<cv::Rect>> parts;
        std::map<int, double> smallest;
        std::map<int, double> limits;
        std::map<int, cv::Rect> smallestBox;
        for (const GlyphShape &s : shapes) {
            const double limit = isMicro(s) ? MicrotextLetterMm : rules.letterMm;
            if (!s.letter || s.letterMm >= limit - 1e-9)
                continue;
            parts[s.run].append(s.box);
            if (!smallest.count(s.run) || s.letterMm < smallest[s.run]) {
                smallest[s.run] = s.letterMm;
                smallestBox[s.run] = s.box;
            }
            limits[s.run] = limit;
        }
        for (auto &[run, boxes] : parts)
            add(FindingKind::SmallLetter, boxes, smallest[run], limits[run], textName(run), middleOf(smallestBox[run]));
    }

    // Gap in pixels between two glyphs (nearest ink pixels), −1 when they overlap.
    static double gapBetween(const GlyphShape &a, const GlyphShape &b)
    {
        const cv::Rect u = a.box | b.box;
        cv::Mat mb = cv::Mat::zeros(u.size(), CV_8U);
        mb(b.box - u.tl()) |= b.mask;
        const cv::Mat distance = distanceTo(mb);
        double nearest = 1e9;
        const cv::Mat region = distance(a.box - u.tl());
        cv::minMaxLoc(region, &nearest, nullptr, nullptr, nullptr, a.mask);
        return nearest - 1;
    }

    // Pixels of a and of b that come closer to the other than limitPx: where the two meet.
    static void addMeetingPixels(const GlyphShape &a, const GlyphShape &b, double limitPx, std::vector<cv::Point> &out)
    {
        const cv::Rect u = a.box | b.box;
        for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
            cv::Mat other = cv::Mat::zeros(u.size(), CV_8U);
            other(to->box - u.tl()) |= to->mask;
            const cv::Mat distance = distanceTo(other)(from->box - u.tl());
            for (int y = 0; y < distance.rows; ++y) {
                const float *d = distance.ptr<float>(y);
                const uchar *m = from->mask.ptr<uchar>(y);
                for (int x = 0; x < distance.cols; ++x) {
                    if (m[x] && d[x] < limitPx + 1)
                        out.push_back(from->box.tl() + cv::Point(x, y));
                }
            }
        }
    }

    // The meeting pixel nearest the middle of them all (the first of equals).
    static cv::Point2d meetingPlace(const std::vector<cv::Point> &pixels)
    {
        cv::Point2d sum(0, 0);
        for (const cv::Point &p : pixels)
            sum += cv::Point2d(p);
        const cv::Point2d middle = sum / double(std::max<size_t>(1, pixels.size()));
        cv::Point2d best = middle;
        double bestDistance = 1e300;
        for (const cv::Point &p : pixels) {
            const cv::Point2d d = cv::Point2d(p) - middle;
            if (d.dot(d) < bestDistance) {
                bestDistance = d.dot(d);
                best = p;
            }
        }
        return best;
    }

    // Whether two glyphs share or neighbour a pixel (diagonal neighbours included): a gap below
    // half a pixel as gapBetween tells it, found without a distance transform.
    static bool touching(const GlyphShape &a, const GlyphShape &b)
    {
        const cv::Rect both = cv::Rect(a.box.x - 1, a.box.y - 1, a.box.width + 2, a.box.height + 2) & b.box;
        if (both.empty())
            return false;
        const cv::Rect around(both.x - 1, both.y - 1, both.width + 2, both.height + 2);
        const cv::Rect aPart = around & a.box;
        cv::Mat aAround = cv::Mat::zeros(around.size(), CV_8U);
        aAround(aPart - around.tl()) |= a.mask(aPart - a.box.tl());
        cv::dilate(aAround, aAround, cv::Mat());
        const cv::Mat reached = aAround(cv::Rect(1, 1, both.width, both.height)) & b.mask(both - b.box.tl());
        return cv::countNonZero(reached) > 0;
    }

    // Minimum white gap between two things, in pixels; microtext only has to keep clear.
    double gapLimitPx(bool micro) const { return micro ? 0.5 : rules.gapMm * ppm - 1; }

    // The gap between a and b as gapBetween gives it whenever it can be below reach − 1, from
    // distances to b worked out once over b's box grown by reach: an ink pixel of a outside that
    // box is at least reach + 1 from b, so the nearest pixel, when it matters, lies inside.
    struct NearGlyph {
        cv::Rect grown;
        cv::Mat distance;
    };
    double gapWithin(const GlyphShape &a, const GlyphShape &b, NearGlyph &near, int reach) const
    {
        if (cv::countNonZero(a.mask) == 0 || cv::countNonZero(b.mask) == 0)
            return gapBetween(a, b); // what a mask without ink gives there
        if (near.distance.empty()) {
            near.grown = cv::Rect(b.box.x - reach, b.box.y - reach, b.box.width + 2 * reach, b.box.height + 2 * reach);
            cv::Mat mb = cv::Mat::zeros(near.grown.size(), CV_8U);
            mb(b.box - near.grown.tl()) |= b.mask;
            near.distance = distanceTo(mb);
        }
        const cv::Rect inside = a.box & near.grown;
        if (inside.empty())
            return reach; // every pixel of a at least reach + 1 away
        const cv::Mat aInside = a.mask(inside - a.box.tl());
        if (cv::countNonZero(aInside) == 0)
            return reach;
        double nearest = 0;
        cv::minMaxLoc(near.distance(inside - near.grown.tl()), &nearest, nullptr, nullptr, nullptr, aInside);
        return nearest - 1;
    }

    void checkTextsApart()
    {
        std::map<std::pair<int, int>, QList<cv::Rect>> parts;
        std::map<std::pair<int, int>, double> nearest;
        std::map<std::pair<int, int>, std::vector<cv::Point>> meeting;
        const int reach = int(std::ceil(rules.gapMm * ppm)) + 1;
        std::vector<NearGlyph> near(shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            const GlyphShape &a = shapes[i];
            if (a.white)
                continue;
            const cv::Rect grown(a.box.x - reach, a.box.y - reach, a.box.width + 2 * reach, a.box.height + 2 * reach);
            for (size_t j = i + 1; j < shapes.size(); ++j) {
                const GlyphShape &b = shapes[j];
                if (b.white || (grown & b.box).empty())
                    continue;
                if (b.run == a.run) {
                    // Letters of one text: how near they come is the paper between them, measured
                    // as any gap; only letters that run into each other leave none to measure.
                    if (touching(a, b)) {
                        std::vector<cv::Point> where;
                        addMeetingPixels(a, b, 0.5, where);
                        add(FindingKind::NarrowGap, {a.box | b.box}, 0, rules.gapMm,
                            namesOf({letterOf(a), letterOf(b)}), meetingPlace(where));
                    }
                    continue;
                }
                const double gap = gapWithin(a, b, near[j], reach);
                const double limit = gapLimitPx(isMicro(a) || isMicro(b));
                if (gap >= limit)
                    continue;
                const auto key = std::minmax(a.run, b.run);
                parts[key].append(a.box | b.box);
                addMeetingPixels(a, b, limit, meeting[key]);
                nearest[key] = nearest.count(key) ? std::min(nearest[key], gap) : gap;
            }
        }
        for (auto &[key, boxes] : parts)
            add(FindingKind::TextOverlap, boxes, std::max(0.0, nearest[key] / ppm), rules.gapMm,
                textName(key.first) + QStringLiteral(" и ") + textName(key.second), meetingPlace(meeting[key]));
    }

    // The pixel of mask nearest to from, looking no farther than reach; from itself when none.
    static cv::Point nearestInkOf(const cv::Mat &mask, cv::Point from, double reach)
    {
        const int r = int(std::ceil(std::max(1.0, reach)));
        cv::Point best = from;
        double bestDistance = 1e18;
        for (int y = std::max(0, from.y - r); y <= std::min(mask.rows - 1, from.y + r); ++y) {
            for (int x = std::max(0, from.x - r); x <= std::min(mask.cols - 1, from.x + r); ++x) {
                const double d = double(x - from.x) * (x - from.x) + double(y - from.y) * (y - from.y);
                if (mask.at<uchar>(y, x) && d < bestDistance) {
                    bestDistance = d;
                    best = cv::Point(x, y);
                }
            }
        }
        return best;
    }

    // How far each pixel of box lies from the inside of the outline, worked out over box grown by
    // a margin that is doubled until the nearest inside pixel of every pixel of mask (box-sized)
    // lies within it: then each of them is what the whole picture gives. origin receives the
    // top-left pixel of the returned matrix.
    cv::Mat distancesOutside(const cv::Rect &box, const cv::Mat &mask, cv::Point &origin) const
    {
        const cv::Rect whole(0, 0, side, side);
        for (int margin = 16;; margin *= 2) {
            const cv::Rect area =
                cv::Rect(box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin) & whole;
            cv::Mat distance = distanceTo(inside(area));
            double farthest = 0;
            cv::minMaxLoc(distance(box - area.tl()), nullptr, &farthest, nullptr, nullptr, mask);
            if (farthest <= margin || area == whole) {
                origin = area.tl();
                return distance;
            }
        }
    }

    void checkTextAgainstLines()
    {
        cv::Mat outside;
        cv::bitwise_not(inside, outside);
        const cv::Mat strayInk = ink & outside;
        // How far ink lies outside is only measured when some does; without, no glyph reaches out
        // and there is no stray ink to report.
        const bool anyOutside = cv::countNonZero(strayInk) > 0;

        std::map<int, QList<cv::Rect>> nearParts, outParts;
        std::map<int, double> nearest, farthest;
        std::map<int, cv::Point> nearestAt, farthestAt;
        std::map<int, SealElement> nearestLetter;
        // Distances to other ink are only read on the glyphs and count below the gap limit: over
        // the glyphs' area grown by more than that limit and the 2 px the glyphs are grown by,
        // each one that counts is what the whole picture gives. (One transform over that area
        // costs less than one round each glyph: their surroundings overlap.)
        cv::Rect area;
        for (const GlyphShape &s : shapes) {
            if (!s.white)
                area = area.empty() ? s.box : area | s.box;
        }
        const int margin = int(std::ceil(std::max(rules.gapMm * ppm, 1.5))) + 8;
        area = cv::Rect(area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin) &
               cv::Rect(0, 0, side, side);
        cv::Mat other, toOther;
        if (!area.empty()) {
            cv::Mat glyphs = cv::Mat::zeros(area.size(), CV_8U);
            for (const GlyphShape &s : shapes) {
                const cv::Rect part = s.box & area;
                if (!part.empty())
                    glyphs(part - area.tl()) |= s.mask(part - s.box.tl());
            }
            cv::Mat grownGlyphs;
            cv::dilate(glyphs, grownGlyphs, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));
            other = ink(area) & ~grownGlyphs;
            toOther = distanceTo(other);
        }
        for (const GlyphShape &s : shapes) {
            double farOut = 0;
            cv::Point farAt;
            if (anyOutside && cv::countNonZero(s.mask & outside(s.box)) > 0) {
                cv::Point origin;
                const cv::Mat beyond = distancesOutside(s.box, s.mask, origin);
                cv::minMaxLoc(beyond(s.box - origin), nullptr, &farOut, nullptr, &farAt, s.mask);
            }
            if (farOut > 0) {
                outParts[s.run].append(s.box);
                if (farOut / ppm > farthest[s.run]) {
                    farthest[s.run] = farOut / ppm;
                    farthestAt[s.run] = s.box.tl() + farAt;
                }
            }
            if (s.white)
                continue;
            double near = 0;
            cv::Point nearAt;
            cv::minMaxLoc(toOther(s.box - area.tl()), &near, nullptr, &nearAt, nullptr, s.mask);
            const double gap = near - 1;
            if (gap >= gapLimitPx(isMicro(s)))
                continue;
            nearParts[s.run].append(s.box);
            if (!nearest.count(s.run) || gap < nearest[s.run]) {
                nearest[s.run] = gap;
                nearestAt[s.run] = s.box.tl() + nearAt;
                nearestLetter[s.run] = letterOf(s);
            }
        }
        for (auto &[run, boxes] : nearParts)
            add(FindingKind::TextAtLine, boxes, std::max(0.0, nearest[run] / ppm), rules.gapMm,
                namesOf({nearestLetter[run],
                         inkElement(nearestInkOf(other, nearestAt[run] - area.tl(), nearest[run] + 2) + area.tl())}),
                nearestAt[run]);
        for (auto &[run, boxes] : outParts)
            add(FindingKind::TextBeyondOutline, boxes, farthest[run], 0, textName(run), farthestAt[run]);

        if (!anyOutside)
            return;
        cv::Mat labels;
        for (Blob b : blobsOf(strayInk, cv::Mat(), 2, &labels)) {
            cv::Point origin;
            const cv::Mat beyond = distancesOutside(b.box, labels(b.box) == b.label, origin);
            deepestOf(b, labels, beyond, origin);
            // Stray ink is told by the element it belongs to, whichever letter.
            SealElement e = inkElement(b.deepest);
            e.ch = QChar();
            add(FindingKind::InkOutsideField, {b.box}, b.maxDepth / ppm, 0, namesOf({e}), b.deepest);
        }
    }

    static SealElement letterOf(const GlyphShape &s)
    {
        SealElement e = textElementOfRun(s.run);
        e.charIndex = s.charIndex;
        e.ch = s.ch;
        return e;
    }

    // Findings of one kind about one text that lie close together become one.
    void mergeNearby()
    {
        const double reach = SamePlaceMm / 2;
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t i = 0; i < findings.size() && !merged; ++i) {
                for (size_t j = i + 1; j < findings.size(); ++j) {
                    Finding &a = findings[i];
                    const Finding &b = findings[j];
                    if (a.kind != b.kind || a.where != b.where || a.isNote())
                        continue;
                    if (!a.boxMm.adjusted(-reach, -reach, reach, reach)
                             .intersects(b.boxMm.adjusted(-reach, -reach, reach, reach)))
                        continue;
                    a.boxMm = a.boxMm.united(b.boxMm);
                    a.partsMm += b.partsMm;
                    if (b.alongRing && !a.alongRing) {
                        a.alongRing = true;
                        a.fromDegrees = b.fromDegrees;
                        a.toDegrees = b.toDegrees;
                    }
                    const bool worstIsLargest =
                        a.kind == FindingKind::TextBeyondOutline || a.kind == FindingKind::InkOutsideField;
                    // The merged finding is told by its worse part.
                    if (worstIsLargest ? b.valueMm > a.valueMm : b.valueMm < a.valueMm) {
                        a.valueMm = b.valueMm;
                        a.placeMm = b.placeMm;
                    }
                    findings.erase(findings.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
            }
        }
    }

    // A narrow gap between two texts, or between text and a line, is already reported as such
    // where its narrowest place lies on the letters those findings name.
    void dropRepeatedGaps()
    {
        std::vector<QRectF> told;
        for (const Finding &f : findings) {
            if (f.kind == FindingKind::TextOverlap || f.kind == FindingKind::TextAtLine)
                told.insert(told.end(), f.partsMm.begin(), f.partsMm.end());
        }
        const double pixel = 1 / ppm;
        std::erase_if(findings, [&](const Finding &f) {
            return f.kind == FindingKind::NarrowGap && f.valueMm > 0 &&
                   std::any_of(told.begin(), told.end(), [&](const QRectF &r) {
                       return r.adjusted(-pixel, -pixel, pixel, pixel).contains(f.placeMm);
                   });
        });
    }
};

} // namespace

int CheckResult::faultCount() const
{
    return int(std::count_if(findings.begin(), findings.end(), [](const Finding &f) { return !f.isNote(); }));
}

QPointF CheckResult::toPixel(QPointF mm) const
{
    const double c = picture.width() / 2;
    return {c + mm.x() * pxPerMm, c + mm.y() * pxPerMm};
}

QRectF CheckResult::toPixel(const QRectF &mm) const
{
    return QRectF(toPixel(mm.topLeft()), toPixel(mm.bottomRight()));
}

CheckResult checkDesign(const SealDocument &doc, const CheckRules &rules, double pxPerMm)
{
    // OpenCV's own worker threads cost more in hand-overs than they save on pictures of this size
    // (and a batch already keeps every core busy).
    cv::setNumThreads(0);
    CheckResult result;
    // Checked before any picture is made: the sizes derived from an absurd one overflow.
    result.problem = sealSizeProblem(doc.sealSizeMm);
    if (result.problem.isEmpty())
        result.problem = checkGlyphCountProblem(doc);
    if (!result.problem.isEmpty() || !(pxPerMm > 0))
        return result;
    // A pixel no wider than a quarter of the smallest minimum, so every measure is told to a
    // quarter of what it is held to.
    if (const double smallest = std::min(rules.strokeMm, rules.gapMm); smallest > 0)
        pxPerMm = std::max(pxPerMm, PixelsPerSmallestRule / smallest);
    const int side = std::clamp(int(std::lround(doc.sealSizeMm * pxPerMm)), 16, MaxCheckSidePx);
    result.pxPerMm = double(side) / doc.sealSizeMm;
    result.picture = QImage(side, side, QImage::Format_RGB32);
    // Qt gives a null picture where memory runs out; the check would go on with empty masks.
    if (result.picture.isNull())
        throw std::bad_alloc();
    result.picture.fill(Qt::white);

    RenderLog log;
    if (preview(doc, result.picture, false, {}, &log).result != PreviewResult::Drawn)
        return result;
    // The budget of checkbudget.h, from the glyphs as laid out, before any is drawn alone.
    result.problem =
        checkGlyphWorkProblem(log.glyphs, result.picture.size(), int(std::ceil(rules.gapMm * result.pxPerMm)) + 1);
    if (!result.problem.isEmpty())
        return result;
    result.drawn = true;

    Checker c(doc, rules);
    c.ppm = result.pxPerMm;
    c.side = side;
    c.centre = side / 2;
    c.log = &log;
    // Where there is a second core, the outline's region is drawn beside the glyphs, and the paper
    // gaps (the longest measure) are measured beside the rest, on a copy that keeps its own
    // findings; they join in the order the measures would have run one after another.
    const std::launch second = QThread::idealThreadCount() > 1 ? std::launch::async : std::launch::deferred;
    std::future<void> outline = std::async(second, [&c] { c.buildOutlineRegion(); });
    c.ink = inkMask(result.picture);
    c.coverage = Coverage(result.picture);
    c.shapes = drawGlyphShapes(log.glyphs, doc.sealSizeMm, result.picture.size());
    outline.get();
    c.findMicrotext();
    Checker gaps = c;
    gaps.findings.clear();
    std::future<void> gapsMeasured = std::async(second, [&gaps] { gaps.checkGaps(); });
    c.checkStrokes();
    const size_t afterStrokes = c.findings.size();
    c.checkLetters();
    c.checkTextsApart();
    c.checkTextAgainstLines();
    gapsMeasured.get();
    c.findings.insert(c.findings.begin() + std::ptrdiff_t(afterStrokes), gaps.findings.begin(), gaps.findings.end());
    c.dropRepeatedGaps();
    c.mergeNearby();

    std::sort(c.findings.begin(), c.findings.end(), findingBefore);
    if (c.findings.size() > MaxFindings)
        c.findings.resize(MaxFindings);
    result.findings = std::move(c.findings);
    return result;
}

} // namespace velunor
