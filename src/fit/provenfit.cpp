#include "fit/provenfit.h"

#include "check/designcheck.h"
#include "document/sealdocument.h"
#include "fit/textfit.h"
#include "render/cellfont.h"
#include "render/glyphassembly.h"
#include "render/preview.h"
#include "render/renderlog.h"
#include "render/sealhits.h"
#include "text/sealfonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <set>

namespace velunor {

namespace {

// The centre's faults are told apart from the rings' by this owner number.
constexpr int CentreOwner = 0;
// Each trial is one run of the check (about half a second on a 40 mm seal): the searches stop
// after this many.
constexpr int MaxRingTrials = 7;
constexpr int MaxCentreTrials = 7;
// Letters are held a little above the minimum, as the check rounds cap heights its own way.
constexpr double LetterReserve = 1.02;
// The centre is tried at these shares of its width before its letters go below the minimum.
constexpr double CentreWidthSteps[] = {1.0, 0.9, 0.8, 0.7, 0.6};
// Glyph cells are taken from a render at this resolution.
constexpr double CellPixelsPerMm = 8;

QString number(double v, int decimals = 2)
{
    return QLocale(QLocale::Russian).toString(v, 'f', decimals);
}

QString mm(double v)
{
    return number(v) + QStringLiteral(" мм");
}

// --- Which text a finding is about ---

struct TextCell {
    int owner = 0; // ring line from 1, or CentreOwner
    QPolygonF cellMm;
};

struct RingRoom {
    double lengthMm = 0;
    int glyphs = 0;
};

// What one run of the check says about a design, finding by finding, with the texts each
// finding lies on.
struct Judgement {
    bool drawn = false;
    QString problem;
    std::vector<Finding> faults;
    std::vector<std::set<int>> owners;
    // A gap that lies wholly inside one letter's cell (a breve over its И): width and spacing
    // do not reach it.
    std::vector<bool> withinLetter;
    QHash<int, RingRoom> rooms;
};

double distanceToPolygon(const QPolygonF &polygon, QPointF p)
{
    if (polygon.containsPoint(p, Qt::OddEvenFill))
        return 0;
    double best = 1e18;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const QPointF ab = b - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, QLineF(p, a + t * ab).length());
    }
    return best;
}

Judgement judge(const SealDocument &doc, const CheckRules &rules)
{
    Judgement j;
    const CheckResult result = checkDesign(doc, rules);
    j.drawn = result.drawn;
    j.problem = result.problem;
    if (!j.drawn)
        return j;
    for (const Finding &f : result.findings) {
        if (!f.isNote())
            j.faults.push_back(f);
    }

    const int side = std::clamp(2 * int(std::lround(doc.sealSizeMm * CellPixelsPerMm / 2)), 64, 4000);
    QImage picture(side, side, QImage::Format_RGB32);
    RenderLog log;
    preview(doc, picture, false, {}, &log);
    const double ppm = double(side) / doc.sealSizeMm, c = side / 2;
    std::vector<TextCell> cells;
    for (const PlacedGlyph &g : log.glyphs) {
        if (g.glyph.ch.isSpace())
            continue;
        QPolygonF cell = glyphCell(g.layout);
        for (QPointF &p : cell)
            p = QPointF((p.x() - c) / ppm, (p.y() - c) / ppm);
        cells.push_back({g.sample < 0 ? CentreOwner : g.line, cell});
    }
    for (const LaidStretch &s : log.stretches) {
        RingRoom &room = j.rooms[s.ring];
        room.lengthMm += s.lengthMm;
        room.glyphs += int(s.top.size() + s.bottom.size());
    }
    // A finding lies on a text when its place, or the middle of one of its parts, is on or
    // within a gap's width of a letter of it.
    const double reach = rules.gapMm + 2 / ppm;
    for (const Finding &f : j.faults) {
        // Inside one cell and in no other: squeezed letters' cells overlap, and the gap between
        // two of them can lie inside either.
        // A gap the check names by two letters ("«А» и «Ж»") lies between them, wherever
        // their ink reaches.
        bool inside = false;
        if (f.kind == FindingKind::NarrowGap && !f.partsMm.isEmpty() && !f.where.contains(QStringLiteral("» и «"))) {
            for (size_t c = 0; c < cells.size() && !inside; ++c) {
                inside = std::all_of(f.partsMm.begin(), f.partsMm.end(), [&](const QRectF &r) {
                    const QRectF core = r.adjusted(1 / ppm, 1 / ppm, -1 / ppm, -1 / ppm);
                    const QPolygonF &cell = cells[c].cellMm;
                    return cell.containsPoint(core.topLeft(), Qt::OddEvenFill) &&
                           cell.containsPoint(core.bottomRight(), Qt::OddEvenFill) &&
                           cell.containsPoint(core.topRight(), Qt::OddEvenFill) &&
                           cell.containsPoint(core.bottomLeft(), Qt::OddEvenFill);
                });
                for (size_t d = 0; d < cells.size() && inside; ++d) {
                    if (d != c && cells[d].cellMm.containsPoint(f.placeMm, Qt::OddEvenFill))
                        inside = false;
                }
            }
        }
        j.withinLetter.push_back(inside);
        std::vector<QPointF> points{f.placeMm};
        for (const QRectF &part : f.partsMm)
            points.push_back(part.center());
        std::set<int> owners;
        if (f.kind == FindingKind::ThinStroke || f.kind == FindingKind::SmallLetter) {
            // On the ink of one letter: the text whose cell holds it, nearest cell first.
            double nearest = 1e18;
            int owner = -1;
            for (const TextCell &cell : cells) {
                if (!cell.cellMm.containsPoint(f.placeMm, Qt::OddEvenFill))
                    continue;
                const double d = QLineF(cell.cellMm.boundingRect().center(), f.placeMm).length();
                if (d < nearest)
                    nearest = d, owner = cell.owner;
            }
            if (owner >= 0)
                owners.insert(owner);
            j.owners.push_back(owners);
            continue;
        }
        for (const TextCell &cell : cells) {
            if (owners.count(cell.owner))
                continue;
            for (const QPointF &p : points) {
                if (distanceToPolygon(cell.cellMm, p) <= reach) {
                    owners.insert(cell.owner);
                    break;
                }
            }
        }
        j.owners.push_back(owners);
    }
    return j;
}

// --- What a text's faults ask for ---

struct Needs {
    bool room = false;          // letters or texts too close: less length
    bool letterGaps = false;    // only gaps between the text's own letters
    bool thin = false;          // strokes below the minimum: no narrower
    bool small = false;         // letters below the minimum: no smaller
    double deficitMm = 0;       // the most any gap lacks
    double thinRatio = 1;       // the minimum stroke over the thinnest stroke
    double letterDeficitMm = 0; // the most a gap between the text's own letters lacks
    int count = 0;
    int roomCount = 0;
    int severeCount = 0; // texts run into each other or out of the seal
    int innerGaps = 0;   // narrow gaps inside one letter (a counter, a breve over its И)
    double innerRatio = 1;
    QString innerFirst;

    // Inner gaps beyond those the text had before it was fitted are the fit's doing.
    void holdInnerGaps(int atStart)
    {
        if (innerGaps <= atStart)
            return;
        thin = true;
        thinRatio = std::max(thinRatio, innerRatio);
        if (count == 0)
            first = innerFirst;
        count += innerGaps - atStart;
    }
    // Fewer faults that ruin the seal first (texts fused or cut off), then fewer faults of room,
    // then fewer of the rest.
    bool betterThan(const Needs &o) const
    {
        if (severeCount != o.severeCount)
            return severeCount < o.severeCount;
        return roomCount != o.roomCount ? roomCount < o.roomCount : count < o.count;
    }
    QString first; // the first of them, as the check tells it
};

// The faults of `owner` a fit can mend. A ring's width and size mend only what lies along the
// ring: its texts meeting, gaps between its letters, its strokes and letters; a fault shared
// with another text or lying across the ring (against a frame line) is left to the report.
Needs needsOf(const Judgement &j, int owner, double pixelMm)
{
    Needs n;
    n.letterGaps = true;
    for (size_t i = 0; i < j.faults.size(); ++i) {
        const Finding &f = j.faults[i];
        const std::set<int> &owners = j.owners[i];
        if (!owners.count(owner))
            continue;
        const bool alone = owners.size() == 1;
        bool counted = true;
        switch (f.kind) {
        case FindingKind::ThinStroke:
            n.thin = true;
            if (f.valueMm > 0)
                n.thinRatio = std::max(n.thinRatio, f.limitMm / f.valueMm);
            else
                n.thinRatio = std::max(n.thinRatio, 2.0);
            break;
        case FindingKind::SmallLetter:
            n.small = true;
            break;
        case FindingKind::NarrowGap:
        case FindingKind::TextOverlap:
            if (j.withinLetter[i]) {
                // Narrower or smaller letters close their own counters: such gaps hold the width
                // and size back like thin strokes do, once there are more than at the start.
                ++n.innerGaps;
                if (f.valueMm > 0)
                    n.innerRatio = std::max(n.innerRatio, f.limitMm / f.valueMm);
                else
                    n.innerRatio = std::max(n.innerRatio, 2.0);
                if (n.innerFirst.isEmpty())
                    n.innerFirst = describeFinding(f);
                counted = false;
                break;
            }
            if (owner != CentreOwner && !alone) {
                counted = false;
                break;
            }
            n.room = true;
            n.letterGaps = n.letterGaps && f.kind == FindingKind::NarrowGap && alone;
            if (f.kind == FindingKind::NarrowGap && alone)
                n.letterDeficitMm = std::max(n.letterDeficitMm, f.limitMm - f.valueMm + pixelMm);
            n.deficitMm = std::max(n.deficitMm, f.limitMm - f.valueMm);
            break;
        case FindingKind::TextAtLine:
        case FindingKind::TextBeyondOutline:
        case FindingKind::InkOutsideField:
            if (owner != CentreOwner) {
                counted = false;
                break;
            }
            n.room = true;
            n.letterGaps = false;
            n.deficitMm = std::max(n.deficitMm,
                                   f.kind == FindingKind::TextAtLine ? f.limitMm - f.valueMm : f.valueMm + f.limitMm);
            break;
        case FindingKind::Microtext:
            counted = false;
            break;
        }
        if (counted) {
            if (f.kind != FindingKind::ThinStroke && f.kind != FindingKind::SmallLetter)
                ++n.roomCount;
            if (f.kind == FindingKind::TextBeyondOutline || f.kind == FindingKind::InkOutsideField ||
                (f.kind == FindingKind::TextOverlap && f.valueMm <= 0))
                ++n.severeCount;
            if (n.count == 0)
                n.first = describeFinding(f);
            ++n.count;
        }
    }
    if (!n.room)
        n.letterGaps = false;
    n.deficitMm += pixelMm;
    return n;
}

// Whether a trial whose text takes `room` (width times size) with needs a is better than one
// taking otherRoom with needs b. While texts still run out or into each other, the one nearer
// to fitting (the smaller) is better, however its faults are counted (one long overflow is
// one finding, letters brought near a picture several).
bool betterTrial(const Needs &a, double room, const Needs &b, double otherRoom)
{
    if ((a.severeCount > 0) != (b.severeCount > 0))
        return a.severeCount == 0;
    if (a.severeCount > 0)
        return room < otherRoom;
    if (a.betterThan(b) || b.betterThan(a))
        return a.betterThan(b);
    return room > otherRoom;
}

// --- Letter sizes ---

// Cap height over the glyph cell of each face, as the check measures letters.
double capPerCell(const GlyphRecord &g)
{
    static thread_local QHash<QString, double> cache;
    const QString family = resolveGlyph(g.fontName, g.charset, g.ch).family;
    const QString key = family + QChar(u'0' + g.bold) + QChar(u'0' + g.italic);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QFontMetricsF fm(makeFont(FontFace{family, g.bold, g.italic}, 1000));
    const double cell = fm.ascent() + fm.descent();
    const double ratio = cell > 0 ? fm.capHeight() / cell : 0.7;
    cache.insert(key, ratio);
    return ratio;
}

// The smallest cap height of the letters among glyphs, drawn at heightPercent; 0 without letters.
double smallestLetterMm(const std::vector<GlyphRecord> &glyphs, int heightPercent)
{
    double smallest = 0;
    for (const GlyphRecord &g : glyphs) {
        if (!g.ch.isLetterOrNumber())
            continue;
        const double cap = g.sizeMm * heightPercent / 100.0 * capPerCell(g);
        smallest = smallest == 0 ? cap : std::min(smallest, cap);
    }
    return smallest;
}

} // namespace

void scaleLineLetters(RichText &text, int line, double factor)
{
    QTextDocument &document = text.document();
    const QTextBlock block = document.findBlockByNumber(line);
    if (!block.isValid())
        return;
    struct Piece {
        int from, length;
        double points;
    };
    std::vector<Piece> pieces;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        pieces.push_back({f.position(), f.length(), CharStyle::fromFormat(f.charFormat()).pointSize});
    }
    for (const Piece &p : pieces) {
        QTextCursor cursor(&document);
        cursor.setPosition(p.from);
        cursor.setPosition(p.from + p.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontPointSize(std::max(1.0, std::round(p.points * factor * 2) / 2));
        cursor.mergeCharFormat(format);
    }
}

namespace {

void merge(FitReport &into, const FitReport &part)
{
    into.changes += part.changes;
    into.failures += part.failures;
    into.briefFailures += part.briefFailures;
}

// --- Ring lines ---

struct RingSetting {
    int width = 100;
    double scale = 1;
    double spacingMm = 0;
    bool operator==(const RingSetting &) const = default;
};

SealDocument withRing(const SealDocument &original, int ring, const RingSetting &s)
{
    SealDocument doc = original;
    doc.ringLine(ring).charWidthPercent = s.width;
    doc.ringCharSpacingMm = s.spacingMm;
    if (s.scale != 1) {
        scaleLineLetters(doc.topText, ring - 1, s.scale);
        scaleLineLetters(doc.bottomText, ring - 1, s.scale);
    }
    return doc;
}

// The ring line's fit, starting from the design's judgement j (replaced by the judgement of the
// design as left).
FitReport fitRing(SealDocument &doc, int ring, const CheckRules &rules, Judgement &j, double pixelMm)
{
    FitReport report;
    Needs needs = needsOf(j, ring, pixelMm);
    if (needs.count == 0)
        return report;
    const SealDocument original = doc;
    const RingLineParams &line = original.ringLine(ring);
    const RingSetting start{line.charWidthPercent, 1, original.ringCharSpacingMm};
    const int startInner = needs.innerGaps;
    const QString name = QStringLiteral("Строка %1").arg(ring);
    if (needs.small && !needs.room) {
        const QString why = QStringLiteral("буквы уже меньше нормы, а увеличивать текст «Вписать» не будет");
        report.failures << QStringLiteral("%1: %2 (%3)").arg(name, why, needs.first);
        report.briefFailures << QStringLiteral("%1: %2").arg(name, why);
        return report;
    }
    // Letters may get smaller only below the narrowest width, and no smaller than the minimum.
    std::vector<GlyphRecord> glyphs =
        ringLineGlyphs(original.topText, ring - 1, original.ringMmPerPoint, line.starKind);
    const std::vector<GlyphRecord> bottom =
        ringLineGlyphs(original.bottomText, ring - 1, original.ringMmPerPoint, line.starKind);
    glyphs.insert(glyphs.end(), bottom.begin(), bottom.end());
    const double letter = smallestLetterMm(glyphs, line.charHeightPercent);
    const double smallestScale = letter > 0 ? std::min(1.0, rules.letterMm * LetterReserve / letter) : 1.0;

    RingSetting next = start;
    // The lengths alone give where to begin.
    next.width = std::min(start.width, fitRingWidth(original, ring).widthPercent);
    Judgement best = j;
    RingSetting bestSetting = start;
    Needs bestNeeds = needs;
    int tooNarrow = 0; // the widest width found with strokes below the minimum
    double neededWidth = 0;
    bool thinAndClose = false;

    auto step = [&](const RingSetting &at, const Needs &n) {
        // Spare length is shared out among the glyphs (automatic distribution), so each gap
        // grows by what the texts shrink over the number of glyphs.
        const RingRoom room = j.rooms.value(ring);
        const double share = room.lengthMm > 0 ? n.deficitMm * std::max(1, room.glyphs) / room.lengthMm : 0.1;
        return at.width * at.scale * (1 - std::clamp(share, 0.02, 0.6));
    };
    if (next == start)
        next.width = std::max(MinFitWidthPercent, int(std::floor(step(start, needs))));

    for (int trial = 0; trial < MaxRingTrials; ++trial) {
        if (next == start)
            break;
        j = judge(withRing(original, ring, next), rules);
        needs = needsOf(j, ring, pixelMm);
        needs.holdInnerGaps(startInner);
        if (betterTrial(needs, next.width * next.scale, bestNeeds, bestSetting.width * bestSetting.scale)) {
            best = j;
            bestSetting = next;
            bestNeeds = needs;
        }
        if (needs.count == 0)
            break;
        if (needs.small)
            break; // the scale went below what the estimate promised
        if (needs.thin && needs.room) {
            thinAndClose = true;
            neededWidth = step(next, needs);
            tooNarrow = std::max(tooNarrow, next.width);
            break;
        }
        if (needs.thin) {
            tooNarrow = std::max(tooNarrow, next.width);
            // Stems grow with the width: as much wider as the thinnest stroke lacks.
            const int wider = std::min(start.width, int(std::ceil(next.width * needs.thinRatio)));
            if (next.scale < 1 || wider <= next.width)
                break;
            next.width = wider;
            continue;
        }
        // Too close: with letters laid at their own length, only spacing widens the gaps
        // between them; otherwise the texts get shorter.
        if (!original.autoDistribution && needs.letterGaps) {
            next.spacingMm += needs.deficitMm;
            next.width = std::min(next.width, fitRingWidth(withRing(original, ring, next), ring).widthPercent);
            continue;
        }
        neededWidth = step(next, needs);
        int width = std::min(next.width - 1, int(std::floor(neededWidth / next.scale)));
        if (width <= tooNarrow) {
            width = (tooNarrow + next.width + 1) / 2;
            if (width <= tooNarrow || width >= next.width)
                break;
        }
        if (width < MinFitWidthPercent) {
            const double scale = std::max(smallestScale, next.scale * width / MinFitWidthPercent);
            if (scale >= next.scale - 1e-3)
                break;
            next.scale = scale;
            width = MinFitWidthPercent;
        }
        next.width = width;
    }

    j = best;
    report.ringLetterScale = bestSetting.scale;
    if (!(bestSetting == start)) {
        doc = withRing(original, ring, bestSetting);
        if (bestSetting.width != start.width)
            report.changes
                << QStringLiteral("%1: ширина символов %2 → %3 %").arg(name).arg(start.width).arg(bestSetting.width);
        if (bestSetting.scale != 1)
            report.changes << QStringLiteral("%1: размер букв × %2").arg(name, number(bestSetting.scale));
        if (bestSetting.spacingMm != start.spacingMm)
            report.changes << QStringLiteral("Между символами по кругу: %1 → %2")
                                  .arg(mm(start.spacingMm), mm(bestSetting.spacingMm));
    }
    if (bestNeeds.count == 0)
        return report;
    QString why;
    if (bestNeeds.small)
        why = QStringLiteral("буквы меньше нормы");
    else if (thinAndClose || (bestNeeds.room && tooNarrow > 0))
        why = QStringLiteral("чтобы буквы не сближались, нужна ширина символов около %1 %, а уже при %2 % "
                             "штрихи или просветы внутри букв меньше нормы")
                  .arg(std::max(1, int(std::lround(neededWidth))))
                  .arg(tooNarrow);
    else if (bestNeeds.thin)
        why = QStringLiteral("штрихи или просветы внутри букв меньше нормы");
    else
        why = QStringLiteral("не хватает места даже при ширине %1 % и наименьших допустимых буквах")
                  .arg(bestSetting.width);
    QString shorten;
    if (neededWidth > 0) {
        const double narrowest = tooNarrow > 0 ? tooNarrow + 1 : bestSetting.width * bestSetting.scale;
        const int percent = int(std::lround(100 * (1 - neededWidth / narrowest)));
        if (percent > 0)
            shorten = QStringLiteral("; сократите текст примерно на %1 %").arg(percent);
    }
    report.failures << QStringLiteral("%1 не вписывается: %2 (%3)%4").arg(name, why, bestNeeds.first, shorten);
    report.briefFailures << QStringLiteral("%1 не вписывается: %2%3").arg(name, why, shorten);
    return report;
}

// --- Centre text ---

struct CentreSetting {
    double mmPerPoint = 0;
    int width = 100;
    double charSpacingMm = 0;
    double lineSpacingMm = 0;
    bool operator==(const CentreSetting &) const = default;
};

SealDocument withCentre(const SealDocument &original, const CentreSetting &s)
{
    SealDocument doc = original;
    doc.centreMmPerPoint = s.mmPerPoint;
    doc.centreCharWidthPercent = s.width;
    doc.centreCharSpacingMm = s.charSpacingMm;
    doc.centreLineSpacingMm = s.lineSpacingMm;
    return doc;
}

FitReport fitCentre(SealDocument &doc, const CheckRules &rules, Judgement &j, double pixelMm)
{
    FitReport report;
    Needs needs = needsOf(j, CentreOwner, pixelMm);
    if (needs.count == 0)
        return report;
    const SealDocument original = doc;
    const CentreSetting start{original.centreMmPerPoint, original.centreCharWidthPercent, original.centreCharSpacingMm,
                              original.centreLineSpacingMm};
    const int startInner = needs.innerGaps;
    if (needs.small && !needs.room) {
        const QString why = QStringLiteral("буквы уже меньше нормы, а увеличивать текст «Вписать» не будет");
        report.failures << QStringLiteral("Текст центра: %1 (%2)").arg(why, needs.first);
        report.briefFailures << QStringLiteral("Текст центра: %1").arg(why);
        return report;
    }
    std::vector<GlyphRecord> glyphs;
    for (int i = 0; i < std::max(1, textLineCount(original.centreText)); ++i) {
        const std::vector<GlyphRecord> line = centreLineGlyphs(original, i);
        glyphs.insert(glyphs.end(), line.begin(), line.end());
    }
    const double letter = smallestLetterMm(glyphs, original.centreCharHeightPercent);
    double smallest = letter > 0
                          ? std::min(start.mmPerPoint, start.mmPerPoint * rules.letterMm * LetterReserve / letter)
                          : start.mmPerPoint;
    const double margin = rules.gapMm + pixelMm;
    auto largestAt = [&](const CentreSetting &s) {
        const CentreFit fit = fitCentreText(withCentre(original, s), margin);
        return fit.fits ? std::min(start.mmPerPoint, fit.mmPerPoint) : 0.0;
    };

    // Smaller letters first, down to the minimum; narrower letters only below it.
    CentreSetting next = start;
    // Gaps between the centre's own letters narrow with the letters: the spacing makes up what
    // they lack now, and more when the letters get smaller.
    next.charSpacingMm += needs.letterDeficitMm;
    next.lineSpacingMm += needs.letterDeficitMm;
    double strokeSize = 0;
    double fitting = 0; // the largest size that fits the free centre at next's width
    for (double share : CentreWidthSteps) {
        next.width = std::max(MinFitWidthPercent, int(std::lround(start.width * share)));
        fitting = largestAt(next);
        if (fitting >= smallest)
            break;
    }
    next.mmPerPoint = std::max(fitting, smallest);
    Judgement best = j;
    CentreSetting bestSetting = start;
    Needs bestNeeds = needs;
    int tooNarrow = 0;
    for (int trial = 0; trial < MaxCentreTrials; ++trial) {
        if (qEnvironmentVariableIsSet("FITTRACE"))
            qInfo() << "centre" << next.mmPerPoint << next.width << next.charSpacingMm << smallest << fitting;
        if (next == start)
            break;
        j = judge(withCentre(original, next), rules);
        needs = needsOf(j, CentreOwner, pixelMm);
        needs.holdInnerGaps(startInner);
        if (betterTrial(needs, next.mmPerPoint * next.width, bestNeeds, bestSetting.mmPerPoint * bestSetting.width)) {
            best = j;
            bestSetting = next;
            bestNeeds = needs;
        }
        if (needs.count == 0)
            break;
        if (needs.thin) {
            // Strokes grow with the width, then with the size; a size that no longer fits the
            // centre cannot be had.
            tooNarrow = std::max(tooNarrow, next.width);
            if (next.width < start.width) {
                next.width = std::min(start.width, int(std::ceil(next.width * needs.thinRatio)));
                next.mmPerPoint = std::max(smallest, std::min(next.mmPerPoint, largestAt(next)));
                continue;
            }
            strokeSize = next.mmPerPoint * needs.thinRatio;
            if (strokeSize > std::min(start.mmPerPoint, largestAt(next)))
                break;
            next.mmPerPoint = strokeSize;
            smallest = std::max(smallest, strokeSize);
            continue;
        }
        if (needs.small)
            break;
        const double before = next.mmPerPoint;
        next.charSpacingMm += needs.letterDeficitMm;
        next.lineSpacingMm += needs.letterDeficitMm;
        if (!needs.letterGaps) {
            // Against the rings: shrink by what is missing, told against the free centre's radius.
            const double radius = std::max(1.0, original.sealSizeMm / 4.0);
            next.mmPerPoint *= 1 - std::clamp(needs.deficitMm / radius, 0.03, 0.3);
        }
        next.mmPerPoint = std::max(smallest, std::min(next.mmPerPoint, largestAt(next)));
        if (needs.letterDeficitMm == 0 && next.mmPerPoint >= before)
            break;
    }

    j = best;
    const QString name = QStringLiteral("Текст центра");
    if (!(bestSetting == start)) {
        doc = withCentre(original, bestSetting);
        if (bestSetting.mmPerPoint != start.mmPerPoint)
            report.changes << QStringLiteral("%1: мм на пт %2 → %3")
                                  .arg(name, number(start.mmPerPoint, 3), number(bestSetting.mmPerPoint, 3));
        if (bestSetting.width != start.width)
            report.changes
                << QStringLiteral("%1: ширина символов %2 → %3 %").arg(name).arg(start.width).arg(bestSetting.width);
        if (bestSetting.charSpacingMm != start.charSpacingMm)
            report.changes << QStringLiteral("%1: между символами %2 → %3, между строками %4 → %5")
                                  .arg(name, mm(start.charSpacingMm), mm(bestSetting.charSpacingMm),
                                       mm(start.lineSpacingMm), mm(bestSetting.lineSpacingMm));
    }
    if (bestNeeds.count == 0)
        return report;
    QString why;
    if (bestNeeds.room && bestSetting.mmPerPoint <= smallest * 1.0001) {
        const double fitsAt = largestAt(bestSetting);
        const int percent = fitsAt > 0 ? int(std::lround(100 * (1 - fitsAt / bestSetting.mmPerPoint))) : 0;
        why = QStringLiteral("при наименьших допустимых буквах и ширине символов %1 % текст не помещается")
                  .arg(bestSetting.width);
        if (percent > 0)
            why += QStringLiteral("; сократите самую длинную строку примерно на %1 %").arg(percent);
    } else if (bestNeeds.thin && strokeSize > 0) {
        const double fitsAt = largestAt(bestSetting);
        const int percent = fitsAt > 0 ? int(std::lround(100 * (1 - fitsAt / strokeSize))) : 0;
        why = QStringLiteral("штрихи тоньше нормы; для них нужен размер около %1 мм на пт, а помещается %2")
                  .arg(number(strokeSize, 3), number(fitsAt, 3));
        if (percent > 0)
            why += QStringLiteral("; сократите самую длинную строку примерно на %1 % или возьмите шрифт жирнее")
                       .arg(percent);
    } else if (bestNeeds.thin) {
        why = QStringLiteral("штрихи или просветы внутри букв меньше нормы");
    } else if (bestNeeds.small) {
        why = QStringLiteral("буквы меньше нормы");
    } else {
        why = QStringLiteral("и при %1 мм на пт замечание остаётся; уменьшением его не исправить")
                  .arg(number(bestSetting.mmPerPoint, 3));
    }
    report.failures << QStringLiteral("%1 не вписывается: %2 (%3)").arg(name, why, bestNeeds.first);
    report.briefFailures << QStringLiteral("%1 не вписывается: %2").arg(name, why);
    return report;
}

// The check's pixel on this design, in mm: gaps are short by at least that much.
double pixelOf(const SealDocument &doc)
{
    return 1.0 / std::max(CheckPixelsPerMm, 0.0) * std::max(1.0, doc.sealSizeMm * CheckPixelsPerMm / MaxCheckSidePx);
}

FitReport finish(FitReport report, const Judgement &j)
{
    report.problem = j.problem;
    report.faults = j.faults;
    report.passed = j.drawn && j.faults.empty();
    return report;
}

int ringCount(const SealDocument &doc)
{
    return std::min(RingLineCount, std::max(textLineCount(doc.topText), textLineCount(doc.bottomText)));
}

// The judgement of doc. Where the check refuses it because too many letters lie over each
// other to be told apart (a name far too long for its ring), the rings are narrowed step by step
// towards the width their lengths alone call for, until the check can judge the design, and the
// search goes on from there. ring 0: every ring line, else only that one.
Judgement judgeWithinTheCheck(SealDocument &doc, const CheckRules &rules, int ring = 0)
{
    Judgement j = judge(doc, rules);
    if (j.drawn || j.problem.isEmpty() || ring < 0 || ring > RingLineCount)
        return j;
    const int first = ring == 0 ? 1 : ring, last = ring == 0 ? ringCount(doc) : ring;
    std::vector<int> target(size_t(last + 1), 0);
    for (int r = first; r <= last; ++r)
        target[size_t(r)] = std::min(doc.ringLine(r).charWidthPercent, fitRingWidth(doc, r).widthPercent);
    SealDocument narrowed = doc;
    for (int step = 0; step < 8; ++step) {
        bool changed = false;
        for (int r = first; r <= last; ++r) {
            int &width = narrowed.ringLine(r).charWidthPercent;
            const int next = std::max(target[size_t(r)], int(std::floor(width * 0.8)));
            changed = changed || next < width;
            width = next;
        }
        if (!changed)
            return j;
        Judgement again = judge(narrowed, rules);
        if (again.drawn) {
            doc = narrowed;
            return again;
        }
    }
    return j;
}

} // namespace

FitReport fitRingLineToRules(SealDocument &doc, int ring, const CheckRules &rules)
{
    Judgement j = judgeWithinTheCheck(doc, rules, ring);
    if (!j.drawn || ring < 1 || ring > RingLineCount)
        return finish({}, j);
    return finish(fitRing(doc, ring, rules, j, pixelOf(doc)), j);
}

FitReport fitCentreToRules(SealDocument &doc, const CheckRules &rules)
{
    Judgement j = judge(doc, rules);
    if (!j.drawn)
        return finish({}, j);
    return finish(fitCentre(doc, rules, j, pixelOf(doc)), j);
}

FitReport fitDesignToRules(SealDocument &doc, const CheckRules &rules)
{
    Judgement j = judgeWithinTheCheck(doc, rules);
    FitReport report;
    if (!j.drawn)
        return finish(report, j);
    const double pixel = pixelOf(doc);
    // The centre first: where it runs into a ring it is the centre that has to give way (a ring's
    // width does not move it inward), and a ring is judged only on what is its own.
    const FitReport centre = fitCentre(doc, rules, j, pixel);
    // The spacing of ring letters is one for all rings: when a ring changed it, the rings before
    // it are looked at once more.
    for (int round = 0; round < 2; ++round) {
        const double spacing = doc.ringCharSpacingMm;
        FitReport rings;
        for (int n = 1; n <= ringCount(doc); ++n)
            merge(rings, fitRing(doc, n, rules, j, pixel));
        if (round == 1 || doc.ringCharSpacingMm == spacing) {
            merge(report, rings);
            break;
        }
        report.changes += rings.changes;
    }
    merge(report, centre);
    return finish(report, j);
}

QString fitSummary(const FitReport &report, bool brief)
{
    if (!report.problem.isEmpty())
        return report.problem;
    if (!report.failures.isEmpty())
        return brief ? report.briefFailures.value(0, report.failures.first()) : report.failures.first();
    if (!report.passed && !report.faults.empty()) {
        // What is left lies elsewhere (another text, a frame line) or is no matter of width and size.
        QString left =
            QStringLiteral("проверка ещё находит замечаний: %1, вписыванием их не исправить").arg(report.faults.size());
        if (!brief)
            left += QStringLiteral(" (первое: %1)").arg(describeFinding(report.faults.front()));
        return report.changes.isEmpty()
                   ? QStringLiteral("Вписывать нечего; ") + left
                   : QStringLiteral("Вписано: %1; %2").arg(report.changes.join(QStringLiteral("; ")), left);
    }
    if (report.changes.isEmpty())
        return QStringLiteral("Тексты уже вписаны: проверка замечаний не находит");
    return QStringLiteral("Вписано: ") + report.changes.join(QStringLiteral("; "));
}

} // namespace velunor
