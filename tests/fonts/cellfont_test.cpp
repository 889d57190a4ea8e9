/*
 * Checks that a wanted cell height, meaning ascent plus descent, becomes a Qt pixel size plus a
 * vertical scale, and that the scaled font draws the text exactly that high. CellFontCache
 * supplies the pixel size and is shared by the CellFont objects built from each FontRequest.
 * Requests with empty or out-of-range sizes give a null font. A width probe run through
 * GlyphRenderer must yield an average width that makes one character the wanted width. Underline
 * and strike-out must add to the glyph's ink and never erase it.
 */
#include "render/cellfont.h"
#include "render/glyphrenderer.h"
#include "text/sealfonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Text faces and symbol faces are mixed, and each is tried both regular and bold.
const char *const Families[] = {"Liberation Sans", "Liberation Serif", "Symbola", "Wingdings", "Symbol", "DejaVu Sans"};
// Cell heights run from 1 pixel to 1000 and include many odd sizes, so both rounding directions of
// the integer pixel size come up.
const int32_t Cells[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 17, 20, 33, 50, 77, 100, 150, 333, 1000};

} // namespace

// "Cell height" is ascent + descent, as the seal's sizes mean it, not Qt's em size.
TEST(CellFont, EmSizeGivesTheCellHeight)
{
    ensureSealFonts();
    CellFontCache cache;
    for (const char *family : Families) {
        for (const bool bold : {false, true}) {
            const FontFace face{QString::fromLatin1(family), bold};
            for (const int32_t cell : Cells) {
                // The pixel size is an integer, so its metrics can only come within a pixel of the
                // cell; the tolerance of 1 below allows for that.
                const int px = cache.pixelSizeForCell(face, cell);
                const QFontMetrics fm(makeFont(face, px));
                EXPECT_NEAR(fm.ascent() + fm.descent(), cell, 1) << family << " bold " << bold << " cell " << cell;
            }
        }
    }
}

TEST(CellFont, DrawingScaleMakesTheCellExact)
{
    CellFontCache cache;
    for (const int32_t cell : Cells) {
        const CellFont font(FontRequest{FontFace{QStringLiteral("Liberation Sans")}, cell, 0, 0}, cache);
        const QFontMetrics fm(font.font());
        // yScale carries the fraction the integer pixel size misses, so the scaled height must
        // match to floating-point precision rather than to a pixel.
        EXPECT_NEAR((fm.ascent() + fm.descent()) * font.yScale(), cell, 1e-9) << cell;
    }
}

TEST(CellFont, NothingToDrawForEmptyOrAbsurdCells)
{
    CellFontCache cache;
    const FontFace face{QStringLiteral("Liberation Sans")};
    EXPECT_TRUE(CellFont(FontRequest{face, 0, 0, 0}, cache).isNull());
    EXPECT_TRUE(CellFont(FontRequest{face, -5, 0, 0}, cache).isNull());
    EXPECT_TRUE(CellFont(FontRequest{face, MaxCellPixels + 1, 0, 0}, cache).isNull());
    // A negative average width is rejected just like a bad cell height; the next line is the same
    // request with width 0, which must work.
    EXPECT_TRUE(CellFont(FontRequest{face, 20, -1, 0}, cache).isNull());
    EXPECT_FALSE(CellFont(FontRequest{face, 20, 0, 0}, cache).isNull());
    // Big cells are reached by scaling a bounded em size.
    const CellFont big(FontRequest{face, 100000, 0, 0}, cache);
    // The em size stays capped even for a 100000-pixel cell, so yScale alone must make up the
    // difference; the looser 1e-6 tolerance reflects the large scale factor.
    EXPECT_LE(big.pixelSize(), MaxFontPixelSize);
    EXPECT_NEAR(big.yScale() * (QFontMetrics(big.font()).ascent() + QFontMetrics(big.font()).descent()), 100000, 1e-6);
}

// The two probe fonts find the average width that makes the one character W pixels wide.
TEST(CellFont, AverageWidthProbesGiveTheWantedWidth)
{
    ensureSealFonts();
    // The probe is drawn into a small scratch picture that is never examined; only the returned
    // value and the renderer's glyphAverageWidth afterwards feed the final font.
    GlyphRenderer renderer(40, 0);
    CellFontCache cache;
    QImage scratch(8, 8, QImage::Format_RGB32);
    const struct {
        const char *family;
        const char *text;
    } glyphs[] = {{"Liberation Sans", "M"}, {"Liberation Sans", "i"}, {"Liberation Serif", "W"}, {"Symbola", "\u2605"}};
    const struct {
        // h0, w and h go into GlyphCellPaint in that order. Several cases have w different from h,
        // and h0 different from h, for example {100, 73, 200}.
        int32_t h0, w, h;
    } sizes[] = {{20, 10, 20},   {20, 30, 20},    {50, 25, 50},     {100, 50, 50},
                 {100, 73, 200}, {400, 200, 400}, {1000, 777, 1000}};
    for (const auto &g : glyphs) {
        const FontFace face{QString::fromLatin1(g.family)};
        const ResolvedGlyph text{face.family, QString::fromUtf8(g.text)};
        for (const auto &s : sizes) {
            // A fresh painter is opened for each probe and ended before the font is built from the
            // probe's results.
            QPainter painter(&scratch);
            const int32_t e =
                renderer.drawRotatedGlyph(painter, 0, 0, 0, text, face, GlyphCellPaint{s.h0, s.w, s.h, 0}, true);
            painter.end();
            const CellFont final(FontRequest{face, s.h, renderer.glyphAverageWidth(), e}, cache);
            // The rounded width must hit w exactly. For {100, 73, 200}, the Liberation Sans "M"
            // drawn in a 200-pixel cell must measure 73 pixels.
            EXPECT_EQ(std::lround(final.textWidth(text.text)), s.w)
                << g.family << " " << g.text << " h0 " << s.h0 << " w " << s.w << " h " << s.h;
        }
    }
}

namespace {

// Draws one glyph into a white square three cells wide. For cell 200 the picture is 600 × 600, and
// the draw point is (200, 200), or (200, 300) when the glyph is turned, so the turned glyph stays
// inside.
QImage drawnGlyph(const FontFace &face, const QString &text, int32_t cell, int32_t escapement)
{
    CellFontCache cache;
    const CellFont font(FontRequest{face, cell, 0, escapement}, cache);
    QImage image(3 * cell, 3 * cell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    font.draw(painter, cell, cell + (escapement ? cell / 2 : 0), text, Qt::black);
    return image;
}

bool ink(const QImage &image, int x, int y)
{
    // Masking off the top byte means every non-white pixel counts, including anti-aliased grey
    // edges.
    return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

} // namespace

// Where an underline or strike-out line crosses a stroke, both used to cancel out (white): a
// struck-out "н" lost its crossbar and the underline lost ink under the descenders. The line
// and the glyph together must be ink wherever either one is.
TEST(CellFont, UnderlineAndStrikeOutAreJoinedToTheGlyph)
{
    ensureSealFonts();
    const struct {
        const char *family;
        char16_t ch;
        bool underline, strikeOut;
        int32_t escapement;
    } cases[] = {
        {"Liberation Sans", u'н', false, true, 0},  {"Liberation Sans", u'Н', false, true, 0},
        {"Liberation Sans", u'д', true, false, 0},  {"Liberation Sans", u'р', true, false, 0},
        {"Liberation Sans", u'у', true, false, 0},  {"Liberation Sans", u'Д', true, false, 0},
        {"Liberation Serif", u'д', true, true, 0},  {"Liberation Serif", u'у', true, false, 0},
        {"Liberation Sans", u'н', true, true, 450}, // rotated, as on the ring
    };
    for (const auto &c : cases) {
        const QString text(QChar(c.ch));
        SCOPED_TRACE(QString(QLatin1String(c.family) + QLatin1Char(' ') + text).toStdString());
        const FontFace plain{QString::fromLatin1(c.family)};
        const FontFace decorated{plain.family, false, false, c.underline, c.strikeOut};
        const QImage glyph = drawnGlyph(plain, text, 200, c.escapement);
        const QImage both = drawnGlyph(decorated, text, 200, c.escapement);
        // lost counts pixels that are ink in the plain drawing but white in the decorated one;
        // added counts ink that only the decorated drawing has.
        int glyphInk = 0, lost = 0, added = 0;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                glyphInk += ink(glyph, x, y);
                lost += ink(glyph, x, y) && !ink(both, x, y);
                added += !ink(glyph, x, y) && ink(both, x, y);
            }
        }
        // If the plain glyph drew nothing, the bound on lost below would pass for no reason, so
        // the test stops here.
        ASSERT_GT(glyphInk, 1000);
        EXPECT_GT(added, 200) << "the line is drawn";
        // A pixel of edge may round either way; a crossing punched out is hundreds.
        EXPECT_LE(lost, glyphInk / 200) << "glyph pixels turned white: " << lost << " of " << glyphInk;
    }

    // Across the struck-out "н": one unbroken run of ink along the line, stems included.
    CellFontCache cache;
    const FontFace struck{QStringLiteral("Liberation Sans"), false, false, false, true};
    const CellFont font(FontRequest{struck, 200, 0, 0}, cache);
    const QFontMetricsF fm(font.font());
    // 200 is the draw y used by drawnGlyph. Going down by ascent minus strikeOutPos reaches the
    // strike-out line's position, and half the line width puts the row in the middle of the
    // stroke, all scaled by yScale as drawn.
    const int row = 200 + int((fm.ascent() - fm.strikeOutPos() + fm.lineWidth() / 2) * font.yScale());
    const QImage image = drawnGlyph(struck, QStringLiteral("н"), 200, 0);
    // Counts the switches from white to ink along that row; a crossing the stem cancelled would
    // split the line into several runs.
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool on = ink(image, x, row);
        runs += on && !inRun;
        inRun = on;
    }
    EXPECT_EQ(runs, 1) << "row " << row;
}
