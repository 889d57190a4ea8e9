#include "document/numbertext.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(NumberText, GeneralFormatWithLocaleSeparator)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale c = QLocale::c();
    EXPECT_EQ(formatNumber(13.333333333333334, ru), QStringLiteral("13,3333333333333"));
    EXPECT_EQ(formatNumber(0.2, c), QStringLiteral("0.2"));
    EXPECT_EQ(formatNumber(19.0, ru), QStringLiteral("19"));
    EXPECT_EQ(formatNumber(1000.0, ru), QStringLiteral("1000")); // no digit grouping
    EXPECT_EQ(formatNumber(-0.0, c), QStringLiteral("0"));
    EXPECT_EQ(formatInteger(12345, ru), QStringLiteral("12345"));
}

TEST(NumberText, ParsingTakesEitherDecimalSeparatorInEveryLocale)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale c = QLocale::c();
    EXPECT_EQ(parseNumber(QStringLiteral("0,3"), ru), 0.3);
    EXPECT_EQ(parseNumber(QStringLiteral(" -1,5 "), ru), -1.5);
    EXPECT_EQ(parseNumber(QStringLiteral("0.3"), ru), 0.3);
    EXPECT_EQ(parseNumber(QStringLiteral("1,5"), c), 1.5);
    EXPECT_EQ(parseNumber(QStringLiteral("0."), ru), 0.0) << "a number being typed";
    EXPECT_EQ(parseNumber(QStringLiteral("2,"), c), 2.0);
    EXPECT_FALSE(parseNumber(QStringLiteral("1,000.5"), c).has_value()) << "no digit groups";
    EXPECT_FALSE(parseNumber(QStringLiteral("1.2.3"), ru).has_value());
    EXPECT_FALSE(parseNumber(QStringLiteral("0.4."), ru).has_value()) << "one separator only";
    EXPECT_FALSE(parseNumber(QStringLiteral("-"), ru).has_value());
    EXPECT_FALSE(parseNumber(QStringLiteral("."), ru).has_value());
    EXPECT_FALSE(parseNumber(QString(), ru).has_value());
    EXPECT_FALSE(parseNumber(QStringLiteral("abc"), ru).has_value());
    EXPECT_EQ(parseInteger(QStringLiteral("250"), ru), 250);
    EXPECT_FALSE(parseInteger(QStringLiteral("2,5"), ru).has_value());
}

TEST(NumberText, ExtendedReadingKeepsTheDigitsTyped)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(parseExtended(QStringLiteral("0,1"), ru), 0.1L);
    EXPECT_EQ(parseExtended(QStringLiteral("-12,5"), ru), -12.5L);
    EXPECT_EQ(parseExtended(QStringLiteral("1e3"), QLocale::c()), 1000.0L);
    EXPECT_EQ(parseExtended(QStringLiteral("0.1"), ru), 0.1L);
    EXPECT_EQ(parseExtended(QStringLiteral("2,5"), QLocale::c()), 2.5L);
    EXPECT_FALSE(parseExtended(QStringLiteral("x"), ru).has_value());
}
