// The findings of a few whole designs, every number to its last bit, against
// data/pinned-findings.txt: work on the check's speed must not move, add or drop a finding.
// VELUNOR_UPDATE_REFERENCES=1 rewrites the file after an intended change of the check.
#include "checkfixture.h"
#include "templates/sealtemplates.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

QString rect(const QRectF &r)
{
    return QStringLiteral("(%1 %2 %3 %4)").arg(number(r.x()), number(r.y()), number(r.width()), number(r.height()));
}

QString listing(const CheckResult &r)
{
    QString out =
        QStringLiteral("drawn %1, %2 px/mm, %3 findings\n").arg(r.drawn).arg(number(r.pxPerMm)).arg(r.findings.size());
    for (const Finding &f : r.findings) {
        out += QStringLiteral("  %1 | %2 | %3 of %4 | %5\n")
                   .arg(findingKey(f.kind), f.where, number(f.valueMm), number(f.limitMm), rect(f.boxMm));
        for (const QRectF &part : f.partsMm)
            out += QStringLiteral("    %1\n").arg(rect(part));
    }
    return out;
}

// Thin line, two rings of text run into each other, text pushed out of the outline.
SealDocument faultyDesign()
{
    SealDocument doc = bareCircle(0.05);
    doc.autoDistribution = false;
    doc.topText.clear(textStyle(15));
    doc.topText.append(QStringLiteral("ОКНО И ДВЕРЬ\nОКНО"), textStyle(15));
    doc.ringLine(1).topIndentMm = -1.2;
    doc.ringLine(2).topIndentMm = -2.0;
    return doc;
}

struct PinnedDesign {
    QString name;
    std::function<SealDocument()> make;
    std::function<CheckRules()> rules;
};

TEST(PinnedFindings, WholeDesignsKeepEveryFinding)
{
    const std::vector<PinnedDesign> designs = {
        {QStringLiteral("round-microtext, rubber"), [] { return *buildTemplate(QStringLiteral("round-microtext")); },
         rubberRules},
        {QStringLiteral("new seal, flash"), [] { return SealDocument(); }, [] { return builtInRules().at(1); }},
        {QStringLiteral("faulty, rubber"), faultyDesign, rubberRules},
    };
    QString computed;
    for (const PinnedDesign &d : designs)
        computed += QStringLiteral("# %1\n").arg(d.name) + listing(checkDesign(d.make(), d.rules()));

    QFile file(QStringLiteral(VELUNOR_TEST_DATA_DIR "/pinned-findings.txt"));
    if (qEnvironmentVariableIntValue("VELUNOR_UPDATE_REFERENCES") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(computed.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no pinned findings; VELUNOR_UPDATE_REFERENCES=1 writes them";
    const QString expected = QString::fromUtf8(file.readAll());
    EXPECT_EQ(computed.toStdString(), expected.toStdString());
    // The designs do what they are here for.
    EXPECT_TRUE(expected.contains(QStringLiteral("text-overlap")));
    EXPECT_TRUE(expected.contains(QStringLiteral("thin-stroke")));
}

} // namespace
