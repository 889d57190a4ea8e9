/*
 * Drives GlyphRenderer through its public calls: getcharl for the advance, layout for the cell,
 * and putchar for drawing, checking placement, rotation, flipping, scaling, colour and painter
 * state. Most tests draw one glyph onto a fresh white 400 × 400 canvas and reduce it to an InkBox,
 * the bounding box and count of non-background pixels, then compare boxes. The renderer is built
 * with 40 as its first argument, and placements use sizePx 400, so a size of 10 mm gives a
 * 100-pixel cell. One test reuses a single renderer across several putchar calls to watch its
 * calibration count.
 */
#include "render/glyphrenderer.h"
#include "render/starkinds.h"
#include "text/sealfonts.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>
#include <numbers>

using namespace velunor;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr uint32_t Red = 0x0000FF; // 0x00BBGGRR
constexpr uint32_t Blue = 0xFF0000;

// The bounds start inverted so the first ink pixel sets all four. When count is 0, width and
// height are meaningless.
struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // inclusive
    int count = 0;
    bool empty() const { return count == 0; }
    // The bounds are inclusive, hence the +1: ink in columns 10 through 19 has width 10 and centre
    // 14.5.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};

// Only exact matches with the background are skipped, so anti-aliased tints would count as ink
// too.
InkBox inkBox(const QImage &image, QRgb background = qRgb(255, 255, 255))
{
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == background)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    }
    return box;
}

GlyphRecord glyph(const char *face, QChar ch, double sizeMm, uint32_t color = 0)
{
    GlyphRecord g;
    g.setFontName(QString::fromLatin1(face));
    g.ch = ch;
    g.sizeMm = sizeMm;
    g.color = color;
    return g;
}

// A 400 × 400 picture of a 40 mm design field: 10 pixels per millimetre.
struct Canvas {
    QImage image{400, 400, QImage::Format_RGB32};
    Canvas(QRgb fill = qRgb(255, 255, 255)) { image.fill(fill); }
};

// widthPercent, heightPercent, flip and white keep GlyphPlacement's defaults; the tests that
// change them set them after calling this.
GlyphPlacement at(int x, int y, uint8_t position, double angle = 0.0)
{
    GlyphPlacement p;
    p.x = x;
    p.y = y;
    p.position = position;
    p.angle = angle;
    p.sizePx = 400;
    return p;
}

// Each call paints on its own canvas, so boxes from different placements never mix. The painter is
// ended before the pixels are read.
InkBox draw(GlyphRenderer &renderer, const GlyphRecord &g, const GlyphPlacement &p)
{
    Canvas canvas;
    QPainter painter(&canvas.image);
    renderer.putchar(g, p, painter);
    painter.end();
    return inkBox(canvas.image);
}

} // namespace

TEST(GlyphRenderer, AdvanceIsCellWidthScaledToTheCellHeight)
{
    GlyphRenderer renderer(40, 0);
    const GlyphRecord m = glyph("Arial", QLatin1Char('M'), 10.0);
    const TextExtent e = renderer.measure(m);
    ASSERT_GT(e.height, 0);
    // The arguments after the record are sizePx, the width percent and the height percent. The
    // result is the measured width-to-height ratio times sizeMm: about 10 × 0.746 ≈ 7.46.
    const long double advance = renderer.getcharl(m, 400, 100, 100);
    EXPECT_DOUBLE_EQ(double(advance), double(static_cast<long double>(e.width) * 10.0 / e.height));
    // 'M' of Arial is 0.833 em wide and its cell 1.117 em high.
    EXPECT_NEAR(double(advance), 10.0 * 0.833 / 1.117, 0.1);

    // Halving the width percent halves the advance, halving the height percent leaves it alone,
    // and a tenfold sizePx changes nothing, since the advance follows sizeMm, not pixels.
    EXPECT_DOUBLE_EQ(double(renderer.getcharl(m, 400, 50, 100)), double(advance / 2));
    EXPECT_DOUBLE_EQ(double(renderer.getcharl(m, 400, 100, 50)), double(advance));
    EXPECT_DOUBLE_EQ(double(renderer.getcharl(m, 4000, 100, 100)), double(advance));

    // Style changes the proportions: a bold 'a' of Times New Roman is wider.
    GlyphRecord a = glyph("Times New Roman", QLatin1Char('a'), 10.0);
    const long double regular = renderer.getcharl(a, 400, 100, 100);
    a.bold = true;
    EXPECT_GT(renderer.getcharl(a, 400, 100, 100), regular);
}

TEST(GlyphRenderer, UprightGlyphSitsOnItsAnchor)
{
    GlyphRenderer renderer(40, 0);
    // 10 mm at 10 pixels per millimetre.
    const GlyphRecord h = glyph("Arial", QLatin1Char('H'), 10.0); // cell 100 px
    const GlyphLayout l = renderer.layout(h, at(200, 200, 0));
    ASSERT_EQ(l.cell.h, 100);
    const int w = l.cell.w;

    const InkBox bottom = draw(renderer, h, at(200, 200, 0));
    const InkBox top = draw(renderer, h, at(200, 200, 1));
    const InkBox centre = draw(renderer, h, at(200, 200, 2));
    const InkBox corner = draw(renderer, h, at(200, 200, 3));
    ASSERT_FALSE(bottom.empty());

    // Position 0: the cell spans [x − W/2, x + W/2] × [y − H, y]; 'H' stands on the base line,
    // a descent above the cell's bottom edge, and is centred.
    EXPECT_GE(bottom.left, 200 - w / 2 - 1);
    EXPECT_LE(bottom.right, 200 + w / 2 + 1);
    // For position 0 the cell spans y from 200 − 100 = 100 down to the anchor at 200.
    EXPECT_GE(bottom.top, 100 - 1);
    EXPECT_LT(bottom.bottom, 200);
    EXPECT_NEAR(bottom.centreX(), 200, 2);
    // The descent is about 100 × 0.212 / 1.117 ≈ 19 pixels.
    EXPECT_NEAR(200 - bottom.bottom, 100 * 0.212 / 1.117, 2); // the descent

    // Position 1 hangs the cell below the anchor; 2 centres it; 3 puts its corner there.
    EXPECT_EQ(top.top - bottom.top, 100);
    EXPECT_NEAR(top.left, bottom.left, 1); // the −0.1° turn about a different point
    // Centring moves the cell down by half its height, 50 pixels.
    EXPECT_EQ(centre.top - bottom.top, 50);
    EXPECT_EQ(corner.top, top.top);
    EXPECT_NEAR(corner.left - bottom.left, w / 2, 1);
}

TEST(GlyphRenderer, GlyphReadingUpwardsTurnsAboutItsAnchor)
{
    GlyphRenderer renderer(40, 0);
    const GlyphRecord h = glyph("Arial", QLatin1Char('H'), 10.0);
    const int w = renderer.layout(h, at(200, 200, 0)).cell.w;
    const InkBox upright = draw(renderer, h, at(200, 200, 0));
    const InkBox upwards = draw(renderer, h, at(200, 200, 0, Pi / 2));
    ASSERT_FALSE(upwards.empty());

    // Reference point at (x − H, y + W/2): the glyph's top points left, its base line runs up
    // along x − descent.
    EXPECT_GE(upwards.left, 100 - 1);
    // Turned upwards, the cell spans x from 200 − 100 = 100 to the anchor, so all ink is left of
    // it.
    EXPECT_LT(upwards.right, 200);
    EXPECT_GE(upwards.top, 200 - w / 2 - 1);
    EXPECT_LE(upwards.bottom, 200 + w / 2 + 1);
    EXPECT_NEAR(upwards.centreY(), 200, 2);
    // The upright glyph's gap below its base line reappears as the gap to the right of the turned
    // glyph.
    EXPECT_NEAR(200 - upwards.right, 200 - upright.bottom, 1);
    EXPECT_NEAR(upwards.width(), upright.height(), 2);
    EXPECT_NEAR(upwards.height(), upright.width(), 2);
}

TEST(GlyphRenderer, FlippedGlyphIsTurnedOnTheSameSideOfTheAnchor)
{
    GlyphRenderer renderer(40, 0);
    const GlyphRecord t = glyph("Arial", QLatin1Char('T'), 10.0);
    GlyphPlacement flipped = at(200, 200, 0);
    flipped.flip = true;
    // Returns the row with the most ink inside the glyph's box; for a 'T' that is the crossbar.
    auto barRow = [&](const GlyphPlacement &p, InkBox &box) {
        Canvas canvas;
        QPainter painter(&canvas.image);
        renderer.putchar(t, p, painter);
        painter.end();
        box = inkBox(canvas.image);
        int best = -1, bestCount = -1;
        for (int y = box.top; y <= box.bottom; ++y) {
            int n = 0;
            for (int x = box.left; x <= box.right; ++x)
                n += canvas.image.pixel(x, y) != qRgb(255, 255, 255);
            if (n > bestCount) {
                best = y;
                bestCount = n;
            }
        }
        return best;
    };
    InkBox upright, turned;
    const int uprightBar = barRow(at(200, 200, 0), upright);
    const int turnedBar = barRow(flipped, turned);
    // Both lie above the anchor, within the same cell; the bar of the 'T' moves from the top
    // of the ink to its bottom.
    EXPECT_LT(turned.bottom, 200 + 1);
    EXPECT_GE(turned.top, 100 - 1);
    // Twelve pixels of slack allow for the bar's thickness around the row picked.
    EXPECT_NEAR(uprightBar, upright.top, 12);
    EXPECT_NEAR(turnedBar, turned.bottom, 12);
}

TEST(GlyphRenderer, PercentagesScaleTheDrawnGlyph)
{
    GlyphRenderer renderer(40, 0);
    const GlyphRecord h = glyph("Arial", QLatin1Char('H'), 10.0);
    const InkBox full = draw(renderer, h, at(200, 200, 2));
    GlyphPlacement narrow = at(200, 200, 2);
    narrow.widthPercent = 50;
    GlyphPlacement low = at(200, 200, 2);
    low.heightPercent = 50;
    const InkBox halfWidth = draw(renderer, h, narrow);
    const InkBox halfHeight = draw(renderer, h, low);
    // Position 2 centres the cell on the anchor, so each percentage shrinks one side and the other
    // stays within a pixel.
    EXPECT_NEAR(halfWidth.width(), full.width() / 2.0, 2);
    EXPECT_NEAR(halfWidth.height(), full.height(), 1);
    EXPECT_NEAR(halfHeight.height(), full.height() / 2.0, 2);
    EXPECT_NEAR(halfHeight.width(), full.width(), 1);
    // The advance scales with the width only.
    GlyphRecord g = h;
    EXPECT_DOUBLE_EQ(double(renderer.getcharl(g, 400, 50, 100)), double(renderer.getcharl(g, 400, 100, 100) / 2));
}

TEST(GlyphRenderer, OnlyInkAndBackgroundColours)
{
    GlyphRenderer renderer(40, 0);
    Canvas canvas;
    QPainter painter(&canvas.image);
    const double angles[] = {0.0, 0.3, Pi / 2, 2.0, Pi, 4.0, -0.7};
    int x = 40;
    for (const double a : angles) {
        // Wingdings draws a star-kind character, so a symbol face is tried at every angle too.
        // Italic applies above 1 radian and underline above 3.
        for (const char *face : {"Arial", "Times New Roman", "Wingdings"}) {
            GlyphRecord g = glyph(face, QChar(u'Q'), 3.0, Red);
            if (QLatin1String(face) == QLatin1String("Wingdings"))
                g.ch = starKindChar(2);
            g.italic = a > 1;
            g.underline = a > 3;
            // x moves by 15 and x % 3 cycles y through 100, 200 and 300, spreading the 21 glyphs
            // from x 40 to 340.
            renderer.putchar(g, at(x, 100 + (x % 3) * 100, 2, a), painter);
            x += 15;
        }
    }
    painter.end();
    QSet<QRgb> colours;
    for (int y = 0; y < canvas.image.height(); ++y)
        for (int xx = 0; xx < canvas.image.width(); ++xx)
            colours.insert(canvas.image.pixel(xx, y));
    // Exactly white and pure red means no blended edge pixels anywhere, at any angle or style.
    EXPECT_EQ(colours, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(255, 0, 0)}));
}

TEST(GlyphRenderer, ColourRules)
{
    // Blue is the ink the renderer is given; the cases show black and 0x80000000 both take it,
    // while other colours stay as they are.
    GlyphRenderer renderer(40, Blue);
    const struct {
        uint32_t color;
        bool white;
        QRgb expected;
    } cases[] = {
        {0x000000, false, qRgb(0, 0, 255)},   // black means ink
        {0x80000000, false, qRgb(0, 0, 255)}, // so does the "default colour" value
        {Red, false, qRgb(255, 0, 0)},        {0x00FF00, false, qRgb(0, 255, 0)},
        {Red, true, qRgb(255, 255, 255)},     {0x000000, true, qRgb(255, 255, 255)},
    };
    for (const auto &c : cases) {
        // A black canvas makes the white output visible against the background.
        Canvas canvas(qRgb(0, 0, 0));
        QPainter painter(&canvas.image);
        GlyphPlacement p = at(200, 200, 2);
        p.white = c.white;
        renderer.putchar(glyph("Arial", QLatin1Char('H'), 5.0, c.color), p, painter);
        painter.end();
        QSet<QRgb> colours;
        // A 5 mm glyph is a 50-pixel cell centred on (200, 200), which fits inside this 100-pixel
        // square.
        for (int y = 150; y < 250; ++y)
            for (int x = 150; x < 250; ++x)
                colours.insert(canvas.image.pixel(x, y));
        EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), c.expected})) << std::hex << c.color << c.white;
    }
}

TEST(GlyphRenderer, CalibratesOncePerFace)
{
    GlyphRenderer renderer(40, 0);
    Canvas canvas;
    QPainter painter(&canvas.image);
    GlyphRecord g = glyph("Arial", QLatin1Char('A'), 3.0);
    renderer.putchar(g, at(100, 100, 0), painter);
    // The first putchar measures; the same face at another spot must not measure again.
    EXPECT_EQ(renderer.calibrationCount(), 1);
    EXPECT_EQ(renderer.calibratedFontName(), QStringLiteral("Arial"));
    renderer.putchar(g, at(130, 100, 0), painter);
    EXPECT_EQ(renderer.calibrationCount(), 1);

    // Charset or style alone do not re-measure.
    g.charset = 204;
    g.bold = true;
    renderer.putchar(g, at(160, 100, 0), painter);
    EXPECT_EQ(renderer.calibrationCount(), 1);

    // Another face does, and the comparison is exact.
    g.setFontName(QStringLiteral("arial"));
    renderer.putchar(g, at(190, 100, 0), painter);
    EXPECT_EQ(renderer.calibrationCount(), 2);
    g.setFontName(QStringLiteral("Times New Roman"));
    renderer.putchar(g, at(220, 100, 0), painter);
    EXPECT_EQ(renderer.calibrationCount(), 3);

    // A new render measures again.
    renderer.invalidateCalibration();
    renderer.putchar(g, at(250, 100, 0), painter);
    EXPECT_EQ(renderer.calibrationCount(), 4);
    painter.end();

    // Qt's rotated output does not drift.
    EXPECT_GE(renderer.rotationDriftRatio(), 0.0);
    EXPECT_LT(renderer.rotationDriftRatio(), 0.05);
}

TEST(GlyphRenderer, CellOfNoPixelsDrawsNothing)
{
    GlyphRenderer renderer(40, 0);
    // 0.00001 mm is far below one pixel at 10 pixels per millimetre. Zero or negative percentages
    // likewise leave no cell to draw.
    const GlyphRecord tiny = glyph("Arial", QLatin1Char('H'), 0.00001);
    EXPECT_TRUE(draw(renderer, tiny, at(200, 200, 0)).empty());
    GlyphPlacement zeroWidth = at(200, 200, 0);
    zeroWidth.widthPercent = 0;
    EXPECT_TRUE(draw(renderer, glyph("Arial", QLatin1Char('H'), 5.0), zeroWidth).empty());
    GlyphPlacement negative = at(200, 200, 0);
    negative.heightPercent = -100;
    EXPECT_TRUE(draw(renderer, glyph("Arial", QLatin1Char('H'), 5.0), negative).empty());

    // With 0 as the first constructor argument, nothing is drawn.
    GlyphRenderer noField(0, 0);
    EXPECT_TRUE(draw(noField, glyph("Arial", QLatin1Char('H'), 5.0), at(200, 200, 0)).empty());
}

TEST(GlyphRenderer, LeavesThePainterAsItFoundIt)
{
    GlyphRenderer renderer(40, 0);
    Canvas canvas;
    QPainter painter(&canvas.image);
    // Each piece of painter state is set to something distinctive, and the angle of 0.4 makes
    // putchar rotate. The checks after it require font, pen, transform and the anti-aliasing hint
    // all to come back unchanged.
    const QFont font(QStringLiteral("DejaVu Sans"), 7);
    painter.setFont(font);
    painter.setPen(QColor(1, 2, 3));
    painter.translate(5, 6);
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderer.putchar(glyph("Arial", QLatin1Char('H'), 5.0), at(100, 100, 0, 0.4), painter);
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(5, 6));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
}

TEST(GlyphRenderer, EveryStarKindDrawsInk)
{
    GlyphRenderer renderer(40, 0);
    // Star kinds are numbered from 1 through StarKindCount inclusive. Each must leave more than 20
    // ink pixels in a 40-pixel cell.
    for (int kind = 1; kind <= StarKindCount; ++kind) {
        GlyphRecord star = glyph("Arial", QLatin1Char('*'), 4.0);
        applyStarKind(star, kind);
        EXPECT_GT(draw(renderer, star, at(200, 200, 2)).count, 20) << kind;
    }
}
