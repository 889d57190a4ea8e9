// Rule sets: the built-in numbers, "Свои" and the stored choice.
#include "check/checkrules.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velunor;

struct RulesFixture : ::testing::Test {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("rules.ini")), QSettings::IniFormat};
};

TEST_F(RulesFixture, BuiltInNumbers)
{
    const QList<CheckRules> all = allRules(settings);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0], (CheckRules{QStringLiteral("rubber"), QStringLiteral("Резина (лазер)"), 0.1, 0.4, 1.5}));
    EXPECT_EQ(all[1], (CheckRules{QStringLiteral("flash"), QStringLiteral("Флэш"), 0.15, 0.3, 1.2}));
    EXPECT_EQ(all[2], (CheckRules{QStringLiteral("polymer"), QStringLiteral("Полимер"), 0.08, 0.25, 1.0}));
    EXPECT_EQ(all[3].title, QStringLiteral("Свои"));
}

TEST_F(RulesFixture, CustomNumbersAndChoiceAreKept)
{
    EXPECT_EQ(chosenRules(settings).key, QStringLiteral("rubber"));
    storeCustomRules(settings, {QString(), QString(), 0.2, 0.5, 2.0});
    storeChosenRules(settings, QStringLiteral("custom"));
    const CheckRules r = chosenRules(settings);
    EXPECT_EQ(r.key, QStringLiteral("custom"));
    EXPECT_DOUBLE_EQ(r.strokeMm, 0.2);
    EXPECT_DOUBLE_EQ(r.gapMm, 0.5);
    EXPECT_DOUBLE_EQ(r.letterMm, 2.0);
}

TEST_F(RulesFixture, UnknownOrDamagedSettingsFallBack)
{
    settings.setValue(QStringLiteral("check/rules"), QStringLiteral("granite"));
    settings.setValue(QStringLiteral("check/custom/gapMm"), QStringLiteral("много"));
    EXPECT_EQ(chosenRules(settings).key, QStringLiteral("rubber"));
    EXPECT_DOUBLE_EQ(rulesByKey(QStringLiteral("custom"), settings).gapMm, 0.4);
    EXPECT_TRUE(rulesByKey(QStringLiteral("granite"), settings).key.isEmpty());
}
