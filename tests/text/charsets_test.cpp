#include "text/charsets.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(Charsets, ListHasTwentyItemsWithOtherLast)
{
    const QStringList names = charsetNames();
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(names.first(), QStringLiteral("Default"));
    EXPECT_EQ(names[15], QStringLiteral("Cyrillic(Russian)"));
    EXPECT_EQ(names[17], QStringLiteral("Eruropean"));
    EXPECT_EQ(names.last(), QStringLiteral("Other"));
}

TEST(Charsets, CodeToItemAndName)
{
    struct Case {
        int code;
        int item;
        const char *name;
    };
    const Case cases[] = {
        {1, 0, "Default"},
        {0, 1, "ANSI"},
        {2, 2, "Symbol"},
        {77, 3, "Macintosh"},
        {204, 15, "Cyrillic(Russian)"},
        {238, 17, "Eruropean"},
        {255, 18, "OEM"},
        {130, 6, "Korean(Johab)"},
        {3, 19, "Other"},
        {85, 19, "Other"},
        {-1, 19, "Other"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(charsetItem(c.code), c.item) << c.code;
        EXPECT_EQ(charsetName(c.code), QString::fromLatin1(c.name)) << c.code;
    }
}

TEST(Charsets, ItemToCodeAndOtherChangesNothing)
{
    for (int item = 0; item < OtherCharsetItem; ++item) {
        const std::optional<int> code = charsetCodeOfItem(item);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(charsetItem(*code), item);
    }
    EXPECT_FALSE(charsetCodeOfItem(OtherCharsetItem).has_value());
    EXPECT_FALSE(charsetCodeOfItem(-1).has_value());
    EXPECT_FALSE(charsetCodeOfItem(20).has_value());
}

TEST(Charsets, CodePages)
{
    const std::pair<int, int> cases[] = {
        {204, 1251}, {238, 1250}, {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
        {178, 1256}, {186, 1257}, {222, 874},  {128, 932},  {129, 949},  {134, 936},
        {136, 950},  {77, 10000}, {0, 1251},   {1, 1251},   {99, 1251},
    };
    for (auto [charset, cp] : cases)
        EXPECT_EQ(codePageForCharset(charset, 1251), cp) << charset;
    EXPECT_EQ(codePageForCharset(0, 1252), 1252);
}
