// Where the seal lands, checked the way a reader sees it: the stamped file is rendered by poppler
// and the seal's ink found on the page. The round seal's outer line is a circle, so the middle of
// its ink's bounding box is the seal's centre whatever the tilt.
#include "stamp/markoutline.h"
#include "stamp/pdfstamp.h"
#include "stampfixtures.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

constexpr double Dpi = 300;
constexpr double ToleranceMm = 0.2;

struct PlacementCase {
    const char *name;
    BlankPage page;
    QSizeF seenMm; // the page as a reader shows it
    PageAnchor from;
    QPointF atMm;
    double rotateDeg;
};

// The seal's centre on the seen page, worked out by hand for each anchor.
QPointF expectedCentre(const PlacementCase &c)
{
    const double w = c.seenMm.width(), h = c.seenMm.height();
    const double x = c.atMm.x(), y = c.atMm.y();
    switch (c.from) {
    case PageAnchor::TopLeft:
        return {x, y};
    case PageAnchor::TopRight:
        return {w - x, y};
    case PageAnchor::BottomLeft:
        return {x, h - y};
    case PageAnchor::BottomRight:
        return {w - x, h - y};
    case PageAnchor::Centre:
        break;
    }
    return {w / 2 + x, h / 2 + y};
}

BlankPage page(QRectF media, long long rotate = 0, std::optional<QRectF> crop = std::nullopt, double userUnit = 1)
{
    BlankPage p;
    p.media = media;
    p.rotate = rotate;
    p.crop = crop;
    p.userUnit = userUnit;
    return p;
}

const QRectF Landscape(0, 0, 120 * Pt, 90 * Pt);

const PlacementCase Cases[] = {
    {"upright", page(Landscape), {120, 90}, PageAnchor::TopLeft, {30, 40}, 0},
    {"upright, from the bottom right, turned", page(Landscape), {120, 90}, PageAnchor::BottomRight, {35, 25}, 33},
    {"rotate 90", page(Landscape, 90), {90, 120}, PageAnchor::TopLeft, {30, 40}, 0},
    {"rotate 90, from the bottom right", page(Landscape, 90), {90, 120}, PageAnchor::BottomRight, {25, 30}, 0},
    {"rotate 180", page(Landscape, 180), {120, 90}, PageAnchor::TopRight, {25, 35}, 10},
    {"rotate 270", page(Landscape, 270), {90, 120}, PageAnchor::BottomLeft, {30, 25}, 0},
    {"rotate -90 (as 270)", page(Landscape, -90), {90, 120}, PageAnchor::TopLeft, {28, 31}, 0},
    {"rotate 450 (as 90)", page(Landscape, 450), {90, 120}, PageAnchor::TopRight, {28, 31}, 0},
    {"MediaBox off the origin",
     page(QRectF(-300, 250, 120 * Pt, 90 * Pt)),
     {120, 90},
     PageAnchor::Centre,
     {10, -15},
     0},
    {"CropBox inside the MediaBox",
     page(QRectF(0, 0, 200 * Pt, 150 * Pt), 0, QRectF(40 * Pt, 30 * Pt, 120 * Pt, 90 * Pt)),
     {120, 90},
     PageAnchor::TopLeft,
     {30, 40},
     0},
    {"CropBox, MediaBox off the origin, rotate 270",
     page(QRectF(100, -400, 200 * Pt, 150 * Pt), 270, QRectF(100 + 50 * Pt, -400 + 20 * Pt, 120 * Pt, 90 * Pt)),
     {90, 120},
     PageAnchor::BottomRight,
     {30, 35},
     -20},
    {"CropBox reaching past the MediaBox",
     page(Landscape, 0, QRectF(-50 * Pt, -50 * Pt, 300 * Pt, 300 * Pt)),
     {120, 90},
     PageAnchor::TopRight,
     {40, 30},
     0},
    {"UserUnit 2",
     page(QRectF(0, 0, 60 * Pt, 45 * Pt), 0, std::nullopt, 2),
     {120, 90},
     PageAnchor::TopLeft,
     {30, 40},
     0},
};

} // namespace

class StampPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(StampPlacement, InkCentreIsWhereAsked)
{
    if (!popplerAvailable())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const PlacementCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    StampRequest request;
    request.input = dir.filePath(QStringLiteral("in.pdf"));
    request.output = dir.filePath(QStringLiteral("out.pdf"));
    writeBlankPdf(request.input, {c.page});
    StampMark seal = roundSeal();
    seal.placement.from = c.from;
    seal.placement.atMm = c.atMm;
    seal.placement.rotateDeg = c.rotateDeg;
    request.marks.push_back(seal);
    const StampOutcome outcome = stampPdf(request);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.warnings.isEmpty()) << outcome.warnings.join(QLatin1Char('\n')).toStdString();

    const QImage image = renderPage(request.output, 1, Dpi);
    ASSERT_FALSE(image.isNull());
    double mmPerPixel = 25.4 / Dpi;
    // Poppler (22.12) ignores UserUnit and shows such a page 1/UserUnit as large; all of it
    // shrinks alike, so the seal's place is checked at the scale the page is shown.
    if (c.page.userUnit != 1 && std::abs(image.width() * mmPerPixel - c.seenMm.width() / c.page.userUnit) < 0.5)
        mmPerPixel *= c.page.userUnit;
    // The renderer shows the page we meant: the page kind itself is right.
    ASSERT_NEAR(image.width() * mmPerPixel, c.seenMm.width(), 0.5 * c.page.userUnit);
    ASSERT_NEAR(image.height() * mmPerPixel, c.seenMm.height(), 0.5 * c.page.userUnit);
    const QRectF ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    const QPointF centre = ink.center() * mmPerPixel;
    const QPointF expected = expectedCentre(c);
    EXPECT_NEAR(centre.x(), expected.x(), ToleranceMm * c.page.userUnit);
    EXPECT_NEAR(centre.y(), expected.y(), ToleranceMm * c.page.userUnit);
    // True size on every page kind: the outer circle is the seal's 40 mm less its line's
    // anti-aliased edge.
    EXPECT_NEAR(ink.width() * mmPerPixel, ink.height() * mmPerPixel, 0.2 * c.page.userUnit);
    EXPECT_GT(ink.width() * mmPerPixel, 38);
    EXPECT_LT(ink.width() * mmPerPixel, 40.3);
}

INSTANTIATE_TEST_SUITE_P(PageKinds, StampPlacement, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PlacementCase> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(MarkFit, OutlineNotSquareDecidesWhetherTheMarkLeavesThePage)
{
    // A 40 mm circle whose centre is 21 mm from two edges: on the page at any turn, while its
    // square turned by 45° reaches 28 mm from the centre.
    std::vector<QPointF> circle;
    for (int i = 0; i < 360; i += 5)
        circle.emplace_back(20 + 20 * std::cos(i * M_PI / 180), 20 + 20 * std::sin(i * M_PI / 180));
    const QPolygonF outline = convexHull(circle);
    const QSizeF page(100, 80), seal(40, 40);
    EXPECT_EQ(markFit(page, {21, 21}, outline, seal, 45, 1), MarkFit::Inside);
    EXPECT_EQ(markFit(page, {21, 21}, {}, seal, 45, 1), MarkFit::Partly);
    EXPECT_EQ(markFit(page, {19, 40}, outline, seal, 0, 1), MarkFit::Partly);
    EXPECT_EQ(markFit(page, {50, 40}, outline, seal, 0, 3), MarkFit::Partly);
    EXPECT_EQ(markFit(page, {-25, 40}, outline, seal, 0, 1), MarkFit::Outside);
    EXPECT_EQ(markFit(page, {120, 100}, outline, seal, 0, 1), MarkFit::Outside);
    // A thin diagonal mark whose hull misses the page although its box overlaps it.
    const QPolygonF diagonal = convexHull({{0, 0}, {1, 0}, {40, 39}, {40, 40}});
    EXPECT_EQ(markFit(page, {-8, -8}, diagonal, seal, 90, 1), MarkFit::Outside);
}
