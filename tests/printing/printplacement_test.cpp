#include "output/printplacement.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

// Edges as a stretch destination takes them: right and bottom exclusive.
struct Edges {
    int left, top, right, bottom;
    bool operator==(const Edges &) const = default;
};
Edges edges(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
std::ostream &operator<<(std::ostream &os, const Edges &e)
{
    return os << e.left << "," << e.top << " – " << e.right << "," << e.bottom;
}

TEST(PrintPlacement, SealSquareOnThePage)
{
    struct Case {
        double dpiX, dpiY, placeX, placeY;
        int sealMm, raster;
        Edges ex, standard;
    };
    const Case cases[] = {
        // 40 mm at 600 dpi is 944.88 dots; centre (2480.31, 2362.20).
        {600, 600, 10.5, 10, 40, 1000, {2008, 1890, 2953, 2835}, {2008, 1890, 2953, 2835}},
        // 300 dpi: 472.44 dots; centre (1240.16, 1181.10): the rounded centre less half the side.
        {300, 300, 10.5, 10, 40, 1000, {1004, 945, 1476, 1417}, {1004, 945, 1476, 1417}},
        // Different resolutions along x and y, landscape A4 placement.
        {600, 300, 14.85, 10.5, 50, 250, {2917, 945, 4098, 1535}, {2918, 945, 4099, 1536}},
        // Centred on the page origin: half the seal lies off the page.
        {600, 600, 0, 0, 40, 2800, {-472, -472, 472, 472}, {-472, -472, 473, 473}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(edges(exPrintRect(c.dpiX, c.dpiY, c.placeX, c.placeY, c.sealMm)), c.ex)
            << c.dpiX << " dpi, place " << c.placeX << "," << c.placeY;
        EXPECT_EQ(edges(standardPrintRect(c.dpiX, c.dpiY, c.placeX, c.placeY, c.sealMm, QSize(c.raster, c.raster))),
                  c.standard)
            << c.dpiX << " dpi, place " << c.placeX << "," << c.placeY;
    }
}

TEST(PrintPlacement, TrueSizeAtEveryResolution)
{
    for (double dpi : {72.0, 300.0, 600.0, 1200.0}) {
        for (int sealMm : {10, 40, 57}) {
            const int side = int(std::lround(dpi * sealMm / 25.4));
            for (int n : {250, 251, 999, 1000, 1777, 2800}) {
                const QRect r = standardPrintRect(dpi, dpi, 10.5, 10, sealMm, QSize(n, n));
                EXPECT_EQ(r.width(), side) << dpi << " dpi, " << sealMm << " mm, raster " << n;
                EXPECT_EQ(r.height(), side) << dpi << " dpi, " << sealMm << " mm, raster " << n;
            }
            const QRect ex = exPrintRect(dpi, dpi, 10.5, 10, sealMm);
            EXPECT_LE(std::abs(ex.width() - side), 1) << dpi << " dpi, " << sealMm << " mm";
        }
    }
}

TEST(PrintPlacement, DegenerateInputGivesNoSquare)
{
    EXPECT_TRUE(standardPrintRect(600, 600, 10.5, 10, 40, QSize(1, 1)).isEmpty());
    EXPECT_TRUE(standardPrintRect(600, 600, 10.5, 10, 40, QSize()).isEmpty());
    EXPECT_TRUE(standardPrintRect(600, 600, 10.5, 10, 0, QSize(1000, 1000)).isEmpty());
    // Absurd placements saturate instead of overflowing.
    const QRect far = exPrintRect(600, 600, 1e300, 1e300, 40);
    EXPECT_GT(far.left(), 0);
    EXPECT_TRUE(exPrintRect(600, 600, std::nan(""), 10, 40).isEmpty());
}

TEST(SheetMiniature, LongerSideIs97)
{
    struct Case {
        double w, h;
        QSize size;
    };
    const Case cases[] = {
        {21, 29.7, {69, 97}}, {29.7, 21, {97, 69}}, {10, 10, {97, 97}}, {1, 100, {1, 97}}, {14.8, 21, {68, 97}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sheetMiniatureSize(c.w, c.h), c.size) << c.w << " × " << c.h;
}

TEST(SheetMiniature, MarkerAndClickAgreeWithTheSheet)
{
    // Start sheet and placement: 97 × 10.5 / 21 = 34.5 rounds to even.
    EXPECT_EQ(sheetMarkerCentre({69, 97}, 10.5, 10, 21, 29.7), QPoint(34, 33));
    EXPECT_EQ(sheetMarkerCentre({69, 97}, 0, 0, 21, 29.7), QPoint(0, 0));
    EXPECT_EQ(sheetMarkerCentre({69, 97}, 21, 29.7, 21, 29.7), QPoint(69, 97));

    // The bottom right pixel is the sheet's far corner; the top left its origin.
    EXPECT_EQ(placementFromClick({68, 96}, {69, 97}, 21, 29.7), QPointF(21, 29.7));
    EXPECT_EQ(placementFromClick({0, 0}, {69, 97}, 21, 29.7), QPointF(0, 0));
    // Rounded to two decimals: 34 × 21 / 68 = 10.5, 50 × 29.7 / 96 = 15.46875.
    EXPECT_EQ(placementFromClick({34, 50}, {69, 97}, 21, 29.7), QPointF(10.5, 15.47));
    // A one-pixel-wide miniature does not divide by zero.
    EXPECT_EQ(placementFromClick({0, 96}, {1, 97}, 1, 100), QPointF(0, 100));
}

} // namespace
