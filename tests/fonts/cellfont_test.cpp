#include "render/cellfont.h"
#include "render/glyphrenderer.h"
#include "text/sealfonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

const char *const Families[] = {"Liberation Sans", "Liberation Serif", "Symbola", "Wingdings", "Symbol", "DejaVu Sans"};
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
    EXPECT_TRUE(CellFont(FontRequest{face, 20, -1, 0}, cache).isNull());
    EXPECT_FALSE(CellFont(FontRequest{face, 20, 0, 0}, cache).isNull());
    // Big cells are reached by scaling a bounded em size.
    const CellFont big(FontRequest{face, 100000, 0, 0}, cache);
    EXPECT_LE(big.pixelSize(), MaxFontPixelSize);
    EXPECT_NEAR(big.yScale() * (QFontMetrics(big.font()).ascent() + QFontMetrics(big.font()).descent()), 100000, 1e-6);
}

// The two probe fonts find the average width that makes the one character W pixels wide.
TEST(CellFont, AverageWidthProbesGiveTheWantedWidth)
{
    ensureSealFonts();
    GlyphRenderer renderer(40, 0);
    CellFontCache cache;
    QImage scratch(8, 8, QImage::Format_RGB32);
    const struct {
        const char *family;
        const char *text;
    } glyphs[] = {{"Liberation Sans", "M"}, {"Liberation Sans", "i"}, {"Liberation Serif", "W"}, {"Symbola", "\u2605"}};
    const struct {
        int32_t h0, w, h;
    } sizes[] = {{20, 10, 20}, {20, 30, 20}, {50, 25, 50}, {100, 50, 50}, {100, 73, 200}, {400, 200, 400}, {1000, 777, 1000}};
    for (const auto &g : glyphs) {
        const FontFace face{QString::fromLatin1(g.family)};
        const ResolvedGlyph text{face.family, QString::fromUtf8(g.text)};
        for (const auto &s : sizes) {
            QPainter painter(&scratch);
            const int32_t e = renderer.drawRotatedGlyph(painter, 0, 0, 0, text, face, GlyphCellPaint{s.h0, s.w, s.h, 0}, true);
            painter.end();
            const CellFont final(FontRequest{face, s.h, renderer.glyphAverageWidth(), e}, cache);
            EXPECT_EQ(std::lround(final.textWidth(text.text)), s.w)
                << g.family << " " << g.text << " h0 " << s.h0 << " w " << s.w << " h " << s.h;
        }
    }
}
