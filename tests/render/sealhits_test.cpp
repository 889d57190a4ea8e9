// The seal view points at elements through what the render placed: the cells must cover the
// ink each letter put down, and a point must find the letter, line and text it lies on.
#include "document/sealdocument.h"
#include "render/preview.h"
#include "render/renderlog.h"
#include "render/sealhits.h"
#include "render/supersample.h"

#include <QPainterPath>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

TEST(AverageDown, EachPixelIsTheMeanOfItsBlock)
{
    struct Case {
        int factor;
        int blackPixels; // of the block's factor × factor, from its top-left corner
        int expected;    // grey level of the result
    };
    const Case cases[] = {{1, 1, 0}, {2, 0, 255}, {2, 2, 128}, {3, 6, 85}, {3, 9, 0}, {3, 1, 227}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << "×" << c.factor << ", " << c.blackPixels << " black");
        QImage block(2 * c.factor, c.factor, QImage::Format_RGB16); // two blocks: the second stays white
        block.fill(Qt::white);
        for (int i = 0; i < c.blackPixels; ++i)
            block.setPixel(i % c.factor, i / c.factor, qRgb(0, 0, 0));
        const QImage small = averageDown(block, c.factor);
        ASSERT_EQ(small.size(), QSize(2, 1));
        EXPECT_EQ(qGray(small.pixel(0, 0)), c.expected);
        EXPECT_EQ(small.pixel(1, 0), qRgb(255, 255, 255));
    }
    EXPECT_EQ(supersampleFactor(360, 3000), 3);
    EXPECT_EQ(supersampleFactor(500, 3000), 2);
    EXPECT_EQ(supersampleFactor(1200, 3000), 2);
    EXPECT_EQ(supersampleFactor(2000, 3000), 1);
}

struct LaidOut {
    QImage picture;
    RenderLog log;
};

LaidOut render(const SealDocument &doc, int side)
{
    LaidOut out{QImage(side, side, QImage::Format_RGB32), {}};
    preview(doc, out.picture, false, {}, &out.log);
    return out;
}

// Every letter in red, so its ink is told from the black lines and the star.
SealDocument ringsAndCentre()
{
    SealDocument d;
    CharStyle red;
    red.pointSize = 14;
    red.autoColor = false;
    red.color = 0x0000E0; // 0x00BBGGRR
    d.topText.clear(red);
    d.topText.append(QStringLiteral("ОБЩЕСТВО РАССВЕТ\nМОСКВА"), red);
    d.bottomText.clear(red);
    d.bottomText.append(QStringLiteral("ИНН 7701234567\n\nДЛЯ ДОКУМЕНТОВ"), red);
    d.centreText.clear(red);
    d.centreText.append(QStringLiteral("ПЕЧАТЬ\nОТДЕЛА"), red);
    return d;
}

TEST(SealHits, LetterCellsCoverTheInkOfTheirLetters)
{
    const LaidOut text = render(ringsAndCentre(), 600);
    QPainterPath cells;
    cells.setFillRule(Qt::WindingFill); // ring and centre cells may overlap
    for (const PlacedGlyph &g : text.log.glyphs)
        cells.addPolygon(glyphCell(g.layout));
    int ink = 0, outside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) {
            const QRgb p = text.picture.pixel(x, y);
            if (qRed(p) < 150 || qGreen(p) > 100)
                continue; // not a letter's red
            ++ink;
            // A pixel touching a cell counts as in it.
            if (!cells.intersects(QRectF(x - 0.5, y - 0.5, 2, 2)))
                ++outside;
        }
    ASSERT_GT(ink, 1000);
    EXPECT_EQ(outside, 0) << "of " << ink << " letter pixels";
}

TEST(SealHits, APointFindsTheLetterItsTextAndLine)
{
    const LaidOut seal = render(ringsAndCentre(), 600);
    struct Expect {
        SealElementKind kind;
        int line;
        int charIndex;
        QChar ch;
    };
    const Expect letters[] = {
        {SealElementKind::RingTopText, 1, 9, QChar(u'Р')},    {SealElementKind::RingTopText, 2, 0, QChar(u'М')},
        {SealElementKind::RingBottomText, 1, 4, QChar(u'7')}, {SealElementKind::RingBottomText, 3, 4, QChar(u'Д')},
        {SealElementKind::CentreText, 2, 2, QChar(u'Д')},
    };
    for (const Expect &e : letters) {
        SCOPED_TRACE(elementName({e.kind, e.line, e.charIndex, e.ch, {}}).toStdString());
        // The middle of the letter's cell, found from the log's own record of that letter.
        const PlacedGlyph *placed = nullptr;
        for (const PlacedGlyph &g : seal.log.glyphs)
            if (g.line == e.line && g.charIndex == e.charIndex && g.glyph.ch == e.ch &&
                (g.sample < 0) == (e.kind == SealElementKind::CentreText) &&
                g.placement.flip == (e.kind == SealElementKind::RingBottomText))
                placed = &g;
        ASSERT_TRUE(placed);
        const SealElement hit = elementAt(seal.log, glyphCell(placed->layout).boundingRect().center());
        EXPECT_EQ(hit.kind, e.kind);
        EXPECT_EQ(hit.line, e.line);
        EXPECT_EQ(hit.charIndex, e.charIndex);
        EXPECT_EQ(hit.ch, e.ch);
    }
    EXPECT_TRUE(elementAt(seal.log, QPointF(2, 2)).isNone()) << "paper is no element";
    EXPECT_EQ(elementName({SealElementKind::RingBottomText, 3, 2, QChar(u'П'), {}}),
              QStringLiteral("Строка 3, нижний текст: «П»"));
}

TEST(SealHits, LinesAreFoundByTheirDistanceFromTheOutline)
{
    SealDocument d = ringsAndCentre();
    d.frameLine1Mm = 0.6;
    d.frameGapMm = 0.4;
    d.frameLine2Mm = 0.3;
    d.ringLine(1).underlineThicknessMm = 0.5;
    const LaidOut seal = render(d, 800);
    ASSERT_GT(seal.log.pixelsPerMm, 0);
    const QPointF centre(400, 400);
    // Straight down from the centre of the round seal: the distance from the outline is the
    // radius less the distance from the centre.
    auto at = [&](double inwardMm) { return centre + QPointF(0, (d.radiusMm - inwardMm) * seal.log.pixelsPerMm); };
    struct Case {
        double inwardMm;
        SealElementKind kind;
        int line;
    };
    const Case cases[] = {
        {0.3, SealElementKind::FrameLine, 1},
        {1.15, SealElementKind::FrameLine, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inwardMm);
        const SealElement hit = elementAt(seal.log, at(c.inwardMm));
        EXPECT_EQ(hit.kind, c.kind);
        EXPECT_EQ(hit.line, c.line);
        EXPECT_TRUE(elementShape(seal.log, hit).contains(at(c.inwardMm))) << "the outlined band is where it was found";
    }
    EXPECT_TRUE(elementAt(seal.log, at(0.8)).isNone()) << "the gap between the frame's lines is paper";
    bool underline = false;
    for (const PlacedStroke &s : seal.log.strokes)
        if (s.kind == PlacedStroke::Underline) {
            EXPECT_EQ(s.line, 1);
            const SealElement hit = elementAt(seal.log, at(s.startMm + s.widthMm / 2));
            EXPECT_EQ(hit.kind, SealElementKind::Underline);
            EXPECT_EQ(elementName(hit), QStringLiteral("Подчёркивание строки 1"));
            underline = true;
        }
    EXPECT_TRUE(underline);
}

TEST(SealHits, CentrePictureIsFoundWhereNoLetterLies)
{
    SealDocument d; // the default design: a star in the centre, no text
    const LaidOut seal = render(d, 400);
    ASSERT_EQ(seal.log.pictures.size(), 1u);
    const SealElement hit = elementAt(seal.log, seal.log.pictures.front().rect.center());
    EXPECT_EQ(hit.kind, SealElementKind::CentrePicture);
    EXPECT_EQ(hit.line, 1);
    EXPECT_EQ(elementName(hit), QStringLiteral("Рисунок 1"));
}

} // namespace
