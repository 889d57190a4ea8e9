// "Вписать" held to the check: a fitted text passes the rule set or the fit says it could not,
// and no text is made larger or taken away.
#include "checkfixture.h"
#include "fit/provenfit.h"
#include "render/preview.h"
#include "render/renderlog.h"

#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

const QString LongName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ СТРОИТЕЛЬНАЯ КОМПАНИЯ СЕВЕР");
const QString LongLine = QStringLiteral("ДОКУМЕНТОВ И ОЧЕНЬ ДЛИННАЯ СТРОКА ЦЕНТРА ПЕЧАТИ ОРГАНИЗАЦИИ");

CheckRules flash()
{
    return builtInRules().at(1);
}

CheckRules polymer()
{
    return builtInRules().at(2);
}

SealDocument design(const QString &top, const QString &centre)
{
    SealDocument doc = bareCircle(0.5);
    doc.ringLine(1).topIndentMm = 0.6;
    doc.ringLine(1).bottomIndentMm = 0.6;
    doc.centreOutlineMm = 0.4;
    for (auto [text, value, points] :
         {std::tuple{&doc.topText, top, 14.0}, std::tuple{&doc.bottomText, QStringLiteral("г. ВОЛОГДА"), 14.0},
          std::tuple{&doc.centreText, centre, 10.0}}) {
        text->clear(textStyle(points));
        text->append(value, textStyle(points));
    }
    return doc;
}

// Letters of the centre text as drawn.
int centreLetters(const SealDocument &doc)
{
    QImage picture(400, 400, QImage::Format_RGB32);
    RenderLog log;
    preview(doc, picture, false, {}, &log);
    return int(std::count_if(log.glyphs.begin(), log.glyphs.end(),
                             [](const PlacedGlyph &g) { return g.sample < 0 && !g.glyph.ch.isSpace(); }));
}

// The fit's word about the design is the check's: passed means no faults, and a design that does
// not pass is told why.
void expectHonest(const SealDocument &doc, const FitReport &report, const CheckRules &rules)
{
    const CheckResult check = checkDesign(doc, rules);
    EXPECT_EQ(report.passed, check.faultCount() == 0) << fitSummary(report).toStdString();
    EXPECT_EQ(int(report.faults.size()), check.faultCount());
    if (!report.passed) {
        EXPECT_FALSE(report.failures.isEmpty() && report.faults.empty()) << fitSummary(report).toStdString();
    }
}

} // namespace

// A centre that reaches the ring is made smaller until the check is clean; the letters stay.
TEST(ProvenFit, CentreThatReachesTheRingPasses)
{
    SealDocument doc = design(QStringLiteral("ЗАРЯ"), QStringLiteral("ДЛЯ\nДОКУМЕНТОВ"));
    ASSERT_GT(checkDesign(doc, flash()).faultCount(), 0);
    const FitReport report = fitDesignToRules(doc, flash());
    EXPECT_TRUE(report.passed) << fitSummary(report).toStdString();
    expectHonest(doc, report, flash());
    EXPECT_LT(doc.centreMmPerPoint, 0.5);
    EXPECT_EQ(centreLetters(doc), 13);

    // Fitted once, fitting again changes nothing: a text that fits is never made larger.
    const SealDocument fitted = doc;
    const FitReport again = fitDesignToRules(doc, flash());
    EXPECT_TRUE(again.passed);
    EXPECT_TRUE(again.changes.isEmpty());
    EXPECT_EQ(doc, fitted);
}

// Two centre lines, one far too long: the text stays, no larger than it was, letters not below
// the minimum, and the fit says it could not and by how much.
TEST(ProvenFit, CentreFarTooLongIsKeptAndReported)
{
    for (const QString &centre : {QString(QStringLiteral("ДЛЯ\n") + LongLine), LongLine}) {
        SCOPED_TRACE(centre.toStdString());
        SealDocument doc = design(QStringLiteral("ЗАРЯ"), centre);
        const int letters = centreLetters(doc);
        const FitReport report = fitDesignToRules(doc, flash());
        expectHonest(doc, report, flash());
        EXPECT_FALSE(report.passed);
        ASSERT_FALSE(report.failures.isEmpty());
        EXPECT_TRUE(report.failures.first().contains(QStringLiteral("сократите")))
            << report.failures.first().toStdString();
        EXPECT_EQ(centreLetters(doc), letters);
        EXPECT_LE(doc.centreMmPerPoint, 0.5);
        EXPECT_LE(doc.centreCharWidthPercent, 100);
        EXPECT_EQ(countOf(checkDesign(doc, flash()), FindingKind::SmallLetter), 0);
    }
}

// A long ring name: narrowed until the check is clean, or told what stops it; never widened,
// never below the narrowest width.
TEST(ProvenFit, RingPassesOrSaysWhy)
{
    struct Case {
        QString top;
        CheckRules rules;
        bool passes;
    };
    for (const Case &c : {Case{LongName, polymer(), true}, Case{LongName, flash(), false},
                          Case{LongName + LongName + LongName, rubberRules(), false}}) {
        SCOPED_TRACE(c.rules.key.toStdString() + " " + std::to_string(c.top.size()));
        SealDocument doc = design(c.top, QStringLiteral("ДЛЯ"));
        doc.centreMmPerPoint = 0.2;
        const FitReport report = fitRingLineToRules(doc, 1, c.rules);
        expectHonest(doc, report, c.rules);
        EXPECT_EQ(report.passed, c.passes) << fitSummary(report).toStdString();
        EXPECT_LT(doc.ringLine(1).charWidthPercent, 100);
        EXPECT_GE(doc.ringLine(1).charWidthPercent, 30);
        if (!c.passes) {
            EXPECT_TRUE(fitSummary(report).startsWith(QStringLiteral("Строка 1 не вписывается")))
                << fitSummary(report).toStdString();
        }
    }
}
