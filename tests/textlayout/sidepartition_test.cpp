#include "render/sidepartition.h"

#include <QString>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

std::vector<QChar> charsOf(const QString &s)
{
    return {s.begin(), s.end()};
}

// Groups as the text they hold, so cases read naturally.
std::vector<QString> groupTexts(const QString &s)
{
    std::vector<QString> out;
    for (const WordGroup &g : splitWordGroups(charsOf(s), [](int) { return 1.0; }))
        out.push_back(s.mid(g.first, g.last - g.first + 1));
    return out;
}

} // namespace

TEST(WordGroups, SpacesBetweenWordsAreShared)
{
    struct Case { const char *text; std::vector<QString> groups; };
    const Case cases[] = {
        {"ab", {QStringLiteral("ab")}},
        {"ab cd", {QStringLiteral("ab"), QStringLiteral("cd")}},
        {"ab   cd   ef", {QStringLiteral("ab "), QStringLiteral(" cd "), QStringLiteral(" ef")}},
        {"ab    cd", {QStringLiteral("ab  "), QStringLiteral(" cd")}},
        {"  ab", {QString(), QStringLiteral(" ab")}},
        {"ab  ", {QStringLiteral("ab  ")}},
        {" ", {QStringLiteral(" ")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groupTexts(QString::fromUtf8(c.text)), c.groups) << c.text;
}

TEST(WordGroups, AdvanceIsTheSumOfTheGroupsGlyphs)
{
    const auto groups = splitWordGroups(charsOf(QStringLiteral("ab cde")), [](int i) { return double(i + 1); });
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].advanceMm, 1 + 2);
    EXPECT_EQ(groups[1].advanceMm, 4 + 5 + 6);
}

TEST(SidePartition, FewerGroupsThanSidesGetASideEach)
{
    const std::vector<WordGroup> groups{{0, 1, 2.0}, {3, 4, 2.0}};
    EXPECT_EQ(searchSidePartition(groups, {10, 10, 10, 10}), (std::vector<int>{0, 1}));
}

TEST(SidePartition, EveryUsedSideEquallyFull)
{
    // Groups of 1, 1, 1, 3 mm, density 6/30 = 0.2. On sides 10 + 20 the cut after the second
    // group fills both at 0.2 exactly; on sides 20 + 10 the cut after the third scores 0.15,
    // better than 0.3 after the second.
    const std::vector<WordGroup> groups{{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 3}};
    EXPECT_EQ(searchSidePartition(groups, {10, 20}), (std::vector<int>{1, 3}));
    EXPECT_EQ(searchSidePartition(groups, {20, 10}), (std::vector<int>{3 - 1, 3}));
}

TEST(SidePartition, TiesKeepTheEarliestCut)
{
    const std::vector<WordGroup> groups{{0, 0, 1}, {1, 1, 0}, {2, 2, 1}};
    // Cutting after group 0 or after group 1 scores the same.
    EXPECT_EQ(searchSidePartition(groups, {10, 10}), (std::vector<int>{0, 2}));
}

TEST(SidePartition, NothingToPlace)
{
    EXPECT_TRUE(searchSidePartition({}, {1, 2}).empty());
    EXPECT_TRUE(searchSidePartition({{0, 0, 1}}, {}).empty());
}
