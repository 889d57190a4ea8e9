/*
 * Redraws each logged glyph alone on a white image cut to its box and turns it into an ink mask.
 * Colour is forced to black and the white placement is switched off, so that every glyph leaves
 * dark ink. Each shape also records its turned cell in picture coordinates, its run number and its
 * drawn em size and cap height. runOf encodes the run number and textElementOfRun decodes it. Face
 * ratios are measured once per family, bold and italic, and cached for one drawGlyphShapes call.
 */
#include "check/glyphshapes.h"

#include "check/pixelmasks.h"
#include "render/cellfont.h"
#include "render/glyphrenderer.h"
#include "text/sealfonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace velunor::check {

namespace {

struct FaceRatios {
    double cellPerEm = 1.0;  // ascent + descent over the em size
    // These defaults are kept when a face reports no cell height.
    double capPerCell = 0.7; // cap height over ascent + descent
};

FaceRatios ratiosOf(const GlyphRecord &g, QHash<QString, FaceRatios> &cache)
{
    const QString family = resolveGlyph(g.fontName, g.charset, g.ch).family;
    const QString key = family + QChar(u'0' + g.bold) + QChar(u'0' + g.italic);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // The font is made at size 1000 and the cell is divided by 1000, which gives the cell per em.
    const QFontMetricsF fm(makeFont(FontFace{family, g.bold, g.italic}, 1000));
    FaceRatios r;
    const double cell = fm.ascent() + fm.descent();
    if (cell > 0) {
        r.cellPerEm = cell / 1000.0;
        r.capPerCell = fm.capHeight() / cell;
    }
    cache.insert(key, r);
    return r;
}

} // namespace

int runOf(const PlacedGlyph &glyph)
{
    if (glyph.sample < 0)
        return 1000 + glyph.line;
    return 2 * glyph.line + (glyph.placement.flip ? 1 : 0);
}

SealElement textElementOfRun(int run)
{
    SealElement e;
    if (run >= 1000) {
        e.kind = SealElementKind::CentreText;
        e.line = run - 1000;
    } else {
        e.kind = run % 2 ? SealElementKind::RingBottomText : SealElementKind::RingTopText;
        e.line = run / 2;
    }
    return e;
}

std::vector<GlyphShape> drawGlyphShapes(const std::vector<PlacedGlyph> &glyphs, int sealSizeMm, QSize picture)
{
    GlyphRenderer renderer(sealSizeMm, 0x000000);
    QHash<QString, FaceRatios> ratios;
    const cv::Rect whole(0, 0, picture.width(), picture.height());
    std::vector<GlyphShape> shapes;
    for (const PlacedGlyph &placed : glyphs) {
        if (placed.glyph.ch.isSpace())
            continue;
        GlyphRecord g = placed.glyph;
        // Drawing black with white off makes even white-on-band glyphs show as ink; the real white
        // flag is kept in shape.white.
        g.color = 0;
        GlyphPlacement place = placed.placement;
        place.white = false;

        // The cell turned by the escapement about its top-left corner, as the font draws it.
        const GlyphLayout layout = renderer.layout(g, place);
        const double w = layout.cell.w, h = layout.cell.h;
        if (w <= 0 || h <= 0)
            continue;
        // The escapement is in tenths of a degree: 900 gives 90°.
        const double theta = layout.escapement / 10.0 * std::numbers::pi / 180;
        const double c = std::cos(theta), s = std::sin(theta);
        GlyphShape shape;
        double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
        for (auto [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) {
            // The cell's corners are turned about (xr, yr). At 0° the cell runs from (xr, yr) to
            // (xr + w, yr + h). At 90° the corner (w, 0) lands at (xr, yr - w), so the width runs
            // upwards in the picture.
            const double x = layout.xr + u * c + v * s, y = layout.yr - u * s + v * c;
            shape.cell.emplace_back(int(std::lround(x)), int(std::lround(y)));
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        // Room for italic overhang, decorations and the drift shift.
        const double margin = std::max(3.0, h / 3);
        const cv::Rect box = cv::Rect(cv::Point(int(std::floor(minX - margin)), int(std::floor(minY - margin))),
                                      cv::Point(int(std::ceil(maxX + margin)), int(std::ceil(maxY + margin)))) &
                             whole;
        // The box is clipped to the picture, so a glyph lying wholly outside it is skipped.
        if (box.empty())
            continue;

        QImage alone(box.width, box.height, QImage::Format_RGB32);
        if (alone.isNull())
            throw std::bad_alloc(); // out of memory: an empty mask would read as no glyph
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            // Shifting the painter lets the renderer draw in picture coordinates into the small
            // image.
            painter.translate(-box.x, -box.y);
            renderer.putchar(g, place, painter);
        }
        shape.mask = inkMask(alone);
        // A glyph that leaves no ink in its box is dropped.
        if (cv::countNonZero(shape.mask) == 0)
            continue;
        shape.box = box;
        shape.run = runOf(placed);
        shape.line = placed.line;
        shape.charIndex = placed.charIndex;
        shape.ch = placed.glyph.ch;
        // Only ring glyphs can be bottom text; centre glyphs are flagged as centre instead.
        shape.bottom = placed.sample >= 0 && placed.placement.flip;
        shape.centre = placed.sample < 0;
        shape.white = placed.placement.white;
        shape.letter = g.ch.isLetterOrNumber();
        const FaceRatios r = ratiosOf(g, ratios);
        // The cell height is scaled by the placement's percentage. Example: 3 mm at 80 % gives 2.4
        // mm. With cellPerEm 1.15 that is an em of about 2.09 mm, and with capPerCell 0.6 a cap
        // height of 1.44 mm.
        const double drawnCellMm = g.sizeMm * place.heightPercent / 100.0;
        shape.emMm = drawnCellMm / r.cellPerEm;
        shape.letterMm = drawnCellMm * r.capPerCell;
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

} // namespace velunor::check
