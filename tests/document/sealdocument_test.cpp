#include "document/defaultpictures.h"
#include "document/sealdocument.h"

#include <gtest/gtest.h>

using namespace velunor;

// Every default of a new design is pinned by tests/data/designs/default.v80 and its JSON dump
// (tests/reference/sampledesigns_test.cpp).

TEST(NewSealDocument, CopiesAreDeepAndEqual)
{
    SealDocument a;
    a.topText.setPlainText(QStringLiteral("ОБЩЕСТВО"));
    SealDocument b = a;
    EXPECT_TRUE(b.topText == a.topText);
    b.topText.setPlainText(QStringLiteral("другое"));
    EXPECT_EQ(a.topText.plainText(), QStringLiteral("ОБЩЕСТВО"));
}

TEST(DefaultPictures, BandPictureIsTheToothTriangle)
{
    const QImage band = defaultBandPicture();
    ASSERT_EQ(band.size(), QSize(50, 20));
    EXPECT_EQ(band.depth(), 1);
    EXPECT_EQ(band.color(0), qRgb(255, 255, 255));
    EXPECT_EQ(band.color(1), qRgb(0, 0, 0));
    // Apex, a middle row and the base, each with the white just outside it.
    const struct {
        int y, first, last;
    } rows[] = {{0, 25, 25}, {9, 13, 37}, {19, 0, 49}};
    for (auto r : rows) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(band.pixelIndex(r.first, r.y), 1);
        EXPECT_EQ(band.pixelIndex(r.last, r.y), 1);
        if (r.first > 0) {
            EXPECT_EQ(band.pixelIndex(r.first - 1, r.y), 0);
        }
        if (r.last < 49) {
            EXPECT_EQ(band.pixelIndex(r.last + 1, r.y), 0);
        }
    }
}

TEST(DefaultPictures, EmblemIsAnInkMaskWithInkAndBackground)
{
    const QImage e = defaultEmblem();
    EXPECT_EQ(e.depth(), 1);
    EXPECT_EQ(e.pixelIndex(e.width() / 2, e.height() / 2), 1);  // star centre
    EXPECT_EQ(e.pixelIndex(0, 0), 0);                           // corner outside the ring
    EXPECT_EQ(e.pixelIndex(e.width() / 2, e.height() / 40), 1); // on the ring
}
