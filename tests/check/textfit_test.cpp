// "Вписать": the width of a ring line's characters and the size of the centre text.
#include "checkfixture.h"
#include "fit/textfit.h"
#include "render/preview.h"
#include "render/renderlog.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

// Long enough that at 14 points and full width it runs into the bottom text; three copies of it
// cannot be narrowed enough to fit.
const QString LongName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ СТРОИТЕЛЬНАЯ КОМПАНИЯ СЕВЕР");

SealDocument ringDesign(const QString &top, const QString &bottom)
{
    SealDocument doc = bareCircle(0.5);
    doc.ringLine(1).topIndentMm = 0.5;
    doc.topText.clear(textStyle(14));
    doc.topText.append(top, textStyle(14));
    doc.bottomText.clear(textStyle(14));
    doc.bottomText.append(bottom, textStyle(14));
    return doc;
}

} // namespace

TEST(RingFit, ShortNameStaysAtFullWidth)
{
    // The short name fits at full width with and without automatic distribution, so the fit never
    // widens past 100 and leaves such a line alone.
    for (bool autoDistribution : {true, false}) {
        SealDocument doc = ringDesign(QStringLiteral("ЗАРЯ"), QStringLiteral("ВОЛОГДА"));
        doc.autoDistribution = autoDistribution;
        const RingFit fit = fitRingWidth(doc, 1);
        EXPECT_EQ(fit.widthPercent, 100);
        EXPECT_TRUE(fit.fits);
    }
}

// Glyphs of the top and bottom texts that touch (a gap of 0).
int touchingTexts(const SealDocument &doc)
{
    const CheckResult r = checkDesign(doc, rubberRules());
    // Only overlaps of exactly 0 mm count, that is, glyphs that touch; glyphs that are merely
    // closer than the rubber rules allow are not counted here.
    return int(std::count_if(r.findings.begin(), r.findings.end(),
                             [](const Finding &f) { return f.kind == FindingKind::TextOverlap && f.valueMm == 0; }));
}

TEST(RingFit, LongNameNoLongerOverlaps)
{
    for (bool autoDistribution : {true, false}) {
        SCOPED_TRACE(autoDistribution);
        SealDocument doc = ringDesign(LongName, QStringLiteral("г. ВОЛОГДА"));
        doc.autoDistribution = autoDistribution;
        // The unfitted design must show touching glyphs, or the checks after the fit would prove
        // nothing.
        EXPECT_GT(touchingTexts(doc), 0);

        const RingFit fit = fitRingWidth(doc, 1);
        EXPECT_TRUE(fit.fits);
        EXPECT_LT(fit.widthPercent, 100);
        EXPECT_GE(fit.widthPercent, MinFitWidthPercent);
        // The test applies the reported width itself before checking again.
        doc.ringLine(1).charWidthPercent = fit.widthPercent;
        EXPECT_EQ(touchingTexts(doc), 0);
        if (!autoDistribution) {
            // Natural lengths centred top and bottom: a character's gap where they meet.
            EXPECT_EQ(countOf(checkDesign(doc, rubberRules()), FindingKind::TextOverlap), 0);
        }

        // The largest such width: the fit of a wider ring gives the same.
        doc.ringLine(1).charWidthPercent = fit.widthPercent + 1;
        EXPECT_EQ(fitRingWidth(doc, 1).widthPercent, fit.widthPercent);
    }
}

TEST(RingFit, TextFarTooLongStopsAtThirtyPercent)
{
    // Three names on the top line cannot fit even at the narrowest width, so the fit stops at the
    // floor and reports that it does not fit, rather than going lower.
    const RingFit fit = fitRingWidth(ringDesign(LongName + LongName + LongName, LongName), 1);
    EXPECT_EQ(fit.widthPercent, MinFitWidthPercent);
    EXPECT_FALSE(fit.fits);
}

TEST(RingFit, RingWithoutTextKeepsItsWidth)
{
    SealDocument doc = ringDesign(QStringLiteral("ЗАРЯ"), QString());
    doc.ringLine(2).charWidthPercent = 77;
    EXPECT_EQ(fitRingWidth(doc, 2).widthPercent, 77);
}

TEST(CentreFit, LinesFitInsideTheInnerRing)
{
    SealDocument doc = ringDesign(QStringLiteral("ЗАРЯ"), QStringLiteral("ВОЛОГДА"));
    doc.centreOutlineMm = 0.4;
    doc.centreText.clear(textStyle(10));
    doc.centreText.append(QStringLiteral("ДЛЯ\nДОКУМЕНТОВ"), textStyle(10));
    const CentreFit fit = fitCentreText(doc, 0.5);
    ASSERT_TRUE(fit.fits);
    // A result above 0.1 mm per point shows the two lines were not shrunk to almost nothing just
    // to pass.
    EXPECT_GT(fit.mmPerPoint, 0.1);

    doc.centreMmPerPoint = fit.mmPerPoint;
    const CheckResult fitted = checkDesign(doc, rubberRules());
    EXPECT_EQ(countOf(fitted, FindingKind::TextAtLine), 0);
    EXPECT_EQ(countOf(fitted, FindingKind::TextOverlap), 0);

    // Larger by a tenth, the longest line reaches the inner line.
    doc.centreMmPerPoint = fit.mmPerPoint * 1.1;
    // Together with the clean check at the fitted size, a finding at 1.1 times that size shows the
    // fit lands within a tenth of the largest clean size.
    const CheckResult larger = checkDesign(doc, rubberRules());
    EXPECT_GT(countOf(larger, FindingKind::TextAtLine) + countOf(larger, FindingKind::TextOverlap), 0);
}

TEST(CentreFit, EmptyCentreKeepsItsSize)
{
    SealDocument doc = bareCircle();
    doc.centreMmPerPoint = 0.37;
    // With no centre text there is nothing to fit, so 0.37 comes back unchanged instead of 0.5.
    EXPECT_DOUBLE_EQ(fitCentreText(doc, 0.5).mmPerPoint, 0.37);
}
