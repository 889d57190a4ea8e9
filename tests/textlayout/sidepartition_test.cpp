#include "render/sidepartition.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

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
    struct Case {
        const char *text;
        std::vector<QString> groups;
    };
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

namespace {

// The complete search over every partition, as the score is defined.
std::vector<int> completeSearch(const std::vector<WordGroup> &groups, const std::vector<double> &sides)
{
    const int G = int(groups.size()), D = int(sides.size());
    double total = 0, length = 0;
    for (const WordGroup &g : groups)
        total += g.advanceMm;
    for (double s : sides)
        length += s;
    const double density = total / length;
    std::vector<double> prefix(size_t(G) + 1, 0.0);
    for (int g = 0; g < G; ++g)
        prefix[size_t(g) + 1] = prefix[size_t(g)] + groups[size_t(g)].advanceMm;
    auto cost = [&](int d, int first, int last) {
        return std::abs(density - (prefix[size_t(last) + 1] - prefix[size_t(first)]) / sides[size_t(d)]);
    };
    const double none = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> rest(size_t(D) + 1, std::vector<double>(size_t(G) + 1, none));
    rest[size_t(D)][size_t(G)] = 0;
    for (int d = D - 1; d >= 0; --d)
        for (int g = G - 1; g >= 0; --g)
            for (int last = g; last < G; ++last)
                if (rest[size_t(d) + 1][size_t(last) + 1] != none)
                    rest[size_t(d)][size_t(g)] =
                        std::min(rest[size_t(d)][size_t(g)], cost(d, g, last) + rest[size_t(d) + 1][size_t(last) + 1]);
    std::vector<int> cuts;
    for (int d = 0, g = 0; d < D; ++d)
        for (int last = g; last < G; ++last)
            if (rest[size_t(d) + 1][size_t(last) + 1] != none &&
                cost(d, g, last) + rest[size_t(d) + 1][size_t(last) + 1] == rest[size_t(d)][size_t(g)]) {
                cuts.push_back(last);
                g = last + 1;
                break;
            }
    return cuts;
}

} // namespace

TEST(SidePartition, SameAsTheCompleteSearchForRealRuns)
{
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        const int D = 1 + int(random() % 12);
        const int G = D + int(random() % 40);
        std::vector<WordGroup> groups;
        for (int g = 0; g < G; ++g)
            groups.push_back({g, g, random() % 5 == 0 ? 0.0 : 0.5 + (random() % 100) / 10.0});
        std::vector<double> sides;
        for (int d = 0; d < D; ++d)
            sides.push_back(1.0 + (random() % 300) / 10.0);
        ASSERT_EQ(searchSidePartition(groups, sides), completeSearch(groups, sides)) << round;
    }
}

TEST(SidePartition, FarMoreWordsThanSidesAreSearchedNearAnEvenSpread)
{
    // A complete search keeps a table entry for every side and every group it could start with
    // and tries every cut after it: sides · words² steps (100 000 words on 996 sides would take
    // 800 MB and 10^13 steps). The search near an even spread stays within its window however
    // many words there are, and still lays the run over every side in order, each side as full
    // as the others to within one word.
    constexpr int Words = 3000, Sides = 100;
    std::mt19937 random(5);
    std::vector<WordGroup> groups;
    for (int g = 0; g < Words; ++g)
        groups.push_back({g, g, 1.0 + (random() % 50) / 10.0});
    const std::vector<double> sides(Sides, 10.0);
    SidePartitionWork work;
    const std::vector<int> cuts = searchSidePartition(groups, sides, &work);
    constexpr int64_t Window = 2 * SidePartitionWindow + 1;
    ASSERT_LE(work.tableEntries, (Sides + 1) * Window);
    ASSERT_LE(work.cutsTried, Sides * Window * Window);
    ASSERT_EQ(cuts.size(), sides.size());
    EXPECT_EQ(cuts.back(), Words - 1);
    double total = 0;
    for (const WordGroup &g : groups)
        total += g.advanceMm;
    const double density = total / (10.0 * Sides);
    for (size_t d = 0, first = 0; d < cuts.size(); ++d) {
        ASSERT_GE(cuts[d], int(first));
        double advance = 0;
        for (int g = int(first); g <= cuts[d]; ++g)
            advance += groups[size_t(g)].advanceMm;
        EXPECT_NEAR(advance / 10.0, density, 0.6) << d; // the longest word is 5.9 mm
        first = size_t(cuts[d]) + 1;
    }
}
