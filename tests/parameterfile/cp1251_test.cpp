/*
 * Checks the Windows-1251 codec both ways: one fixed string against its bytes, all 256 byte values
 * through a round trip, and what replaces characters the code page lacks.
 */
#include "text/codepage1251.h"

#include <gtest/gtest.h>

using namespace velunor;

TEST(Codepage1251, EncodesCyrillicAndPunctuation)
{
    EXPECT_EQ(toCp1251(QStringLiteral("АЯаяЁё№€«»—")).toHex(), QByteArray("c0dfe0ffa8b8b988abbb97"));
    EXPECT_EQ(fromCp1251(QByteArray::fromHex("c0dfe0ffa8b8b988abbb97")), QStringLiteral("АЯаяЁё№€«»—"));
}

TEST(Codepage1251, EveryByteSurvivesARoundTrip)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = fromCp1251(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1251(text), all);
}

TEST(Codepage1251, MissingCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(toCp1251(QStringLiteral("a中😀b")), QByteArray("a??b"));
    // The second argument limits the result to 4 bytes here, and the cut falls right after the
    // emoji's single question mark.
    EXPECT_EQ(toCp1251(QStringLiteral("абв😀где"), 4), QByteArray("\xE0\xE1\xE2?"));
}
