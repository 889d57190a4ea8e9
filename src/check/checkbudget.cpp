#include "check/checkbudget.h"

#include "check/glyphshapes.h"
#include "document/sealdocument.h"
#include "document/textbounds.h"
#include "render/sealhits.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace velunor {

namespace {

QString textNameOf(int run)
{
    return elementName(check::textElementOfRun(run));
}

struct GlyphBox {
    QRect box;  // where the check draws it
    QRect cell; // its turned cell's bounds
    int run = 0;
};

// The box the check draws a glyph in (glyphshapes.cpp): its turned cell with a margin, within
// the picture.
std::optional<GlyphBox> boxOf(const PlacedGlyph &placed, const QRect &whole)
{
    const GlyphLayout &layout = placed.layout;
    const double w = layout.cell.w, h = layout.cell.h;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const double theta = layout.escapement / 10.0 * std::numbers::pi / 180;
    const double c = std::cos(theta), s = std::sin(theta);
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (auto [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) {
        const double x = layout.xr + u * c + v * s, y = layout.yr - u * s + v * c;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const double margin = std::max(3.0, h / 3);
    const auto clampInt = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    const auto bounds = [&](double m) {
        return QRect(QPoint(clampInt(std::floor(minX - m)), clampInt(std::floor(minY - m))),
                     QPoint(clampInt(std::ceil(maxX + m)) - 1, clampInt(std::ceil(maxY + m)) - 1)) &
               whole;
    };
    const QRect box = bounds(margin);
    if (box.isEmpty())
        return std::nullopt;
    return GlyphBox{box, bounds(0), check::runOf(placed)};
}

double areaOf(const QRect &r)
{
    return double(r.width()) * r.height();
}

} // namespace

QString checkGlyphCountProblem(const SealDocument &doc)
{
    if (const QString problem = designTextProblem(doc); !problem.isEmpty())
        return problem;
    qint64 glyphs = 0;
    for (const RichText *text : {&doc.topText, &doc.bottomText, &doc.centreText}) {
        for (int line = 0; line < text->lineCount(); ++line)
            glyphs += text->lineText(line).size();
    }
    if (glyphs > MaxCheckGlyphs)
        return QStringLiteral("Слишком много знаков для проверки: %1, допустимо не больше %2")
            .arg(glyphs)
            .arg(MaxCheckGlyphs);
    return {};
}

QString checkGlyphWorkProblem(const std::vector<PlacedGlyph> &glyphs, QSize picture, int reachPx)
{
    const QRect whole(QPoint(0, 0), picture);
    const double pictureArea = std::max(1.0, areaOf(whole));
    std::vector<GlyphBox> boxes;
    boxes.reserve(glyphs.size());
    std::map<int, double> weight; // pixels each text costs, to name the heaviest
    double glyphPixels = 0;
    for (const PlacedGlyph &placed : glyphs) {
        if (placed.placement.white)
            continue;
        const std::optional<GlyphBox> box = boxOf(placed, whole);
        if (!box)
            continue;
        boxes.push_back(*box);
        glyphPixels += areaOf(box->box);
        weight[box->run] += areaOf(box->box);
    }
    const auto heaviest = [&] {
        return textNameOf(std::max_element(weight.begin(), weight.end(), [](const auto &a, const auto &b) {
                              return a.second < b.second;
                          })->first);
    };
    if (glyphPixels > MaxCheckGlyphCover * pictureArea)
        return QStringLiteral("%1: знаки слишком велики для проверки (их рамки покрывают печать %2 раз, допустимо "
                              "не больше %3)")
            .arg(heaviest())
            .arg(std::lround(glyphPixels / pictureArea))
            .arg(MaxCheckGlyphCover);

    // Near pairs, by a sweep along x; counting stops once over a bound. The check measures the
    // gap of every near pair where their boxes meet, and letters that run into each other are a
    // finding each, which it then merges with its neighbours.
    std::sort(boxes.begin(), boxes.end(),
              [](const GlyphBox &a, const GlyphBox &b) { return a.box.left() < b.box.left(); });
    weight.clear();
    std::map<int, qint64> overlapsOf;
    double pairPixels = 0;
    qint64 overlaps = 0;
    const double pairBound = MaxCheckPairCover * pictureArea;
    for (size_t i = 0; i < boxes.size() && pairPixels <= pairBound && overlaps <= MaxCheckOverlaps; ++i) {
        const GlyphBox &a = boxes[i];
        const QRect grown = a.box.adjusted(-reachPx, -reachPx, reachPx, reachPx);
        for (size_t j = i + 1; j < boxes.size() && boxes[j].box.left() <= grown.right(); ++j) {
            const GlyphBox &b = boxes[j];
            if (!grown.intersects(b.box))
                continue;
            const double pixels = areaOf(grown & b.box);
            pairPixels += pixels;
            weight[a.run] += pixels;
            weight[b.run] += pixels;
            if (areaOf(a.cell & b.cell) > 0.25 * std::min(areaOf(a.cell), areaOf(b.cell))) {
                ++overlaps;
                ++overlapsOf[a.run];
                ++overlapsOf[b.run];
            }
        }
    }
    if (overlaps > MaxCheckOverlaps) {
        const int run = std::max_element(overlapsOf.begin(), overlapsOf.end(), [](const auto &a, const auto &b) {
                            return a.second < b.second;
                        })->first;
        return QStringLiteral("%1: больше %2 пар знаков налезают друг на друга, столько проверка не разбирает")
            .arg(textNameOf(run))
            .arg(MaxCheckOverlaps);
    }
    if (pairPixels > pairBound)
        return QStringLiteral("%1: знаки стоят так тесно, что проверка заняла бы слишком много времени (места, где "
                              "встречаются рамки соседних знаков, покрывают печать больше %2 раз)")
            .arg(heaviest())
            .arg(MaxCheckPairCover);
    return {};
}

} // namespace velunor
