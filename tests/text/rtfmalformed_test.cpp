#include "text/rtfcodec.h"

#include <gtest/gtest.h>
#include <random>

using namespace velunor;

TEST(RtfMalformed, NotRtfIsAnError)
{
    for (const QByteArray &input : {QByteArray(), QByteArray("hello"), QByteArray("{\\rt"), QByteArray("\\rtf1 a}"),
                                    QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray(100, '\0')}) {
        QString error;
        EXPECT_FALSE(readRtf(input, &error).has_value()) << input.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(readRtf("  \r\n{\\rtf1 a}").has_value()); // leading white space is fine
}

TEST(RtfMalformed, DeepNestingIsAnError)
{
    QString error;
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "a";
    EXPECT_FALSE(readRtf(deep, &error).has_value());
    EXPECT_FALSE(error.isEmpty());

    // Inside a skipped destination the nesting is only counted.
    const std::optional<RichText> skipped =
        readRtf("{\\rtf1 {\\*\\x " + QByteArray(100000, '{') + QByteArray(100000, '}') + "}a}");
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->plainText(), QStringLiteral("a"));

    EXPECT_TRUE(readRtf("{\\rtf1 " + QByteArray(200, '{') + "a" + QByteArray(201, '}')).has_value());
}

TEST(RtfMalformed, DamagedDocumentsGiveWhatCanBeRead)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"cut off", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0",
         QStringLiteral("Пр")},
        {"cut off in the font table", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Ari", QString()},
        {"cut off in a hex byte", "{\\rtf1\\ansi a\\'", QStringLiteral("a")},
        {"cut off after a backslash", "{\\rtf1\\ansi a\\", QStringLiteral("a")},
        {"half a hex byte", "{\\rtf1\\ansi a\\'4x}", QStringLiteral("ax")},
        {"not a hex byte", "{\\rtf1\\ansi a\\'zz}", QStringLiteral("azz")},
        {"stray closing braces", "{\\rtf1\\ansi a}}}}", QStringLiteral("a")},
        {"huge parameters",
         "{\\rtf1\\ansi\\fs99999999999999999999 a\\f-99999999999999 b\\cf4294967296 c\\uc99999999999 d}",
         QStringLiteral("abcd")},
        {"huge \\bin", "{\\rtf1\\ansi a\\bin99999999999999 b}", QStringLiteral("a")},
        {"negative \\bin", "{\\rtf1\\ansi a\\bin-5 b}", QStringLiteral("ab")},
        {"long control word", "{\\rtf1\\ansi a\\" + QByteArray(10000, 'x') + " b}", QStringLiteral("ab")},
        {"skipped group never closed", "{\\rtf1\\ansi a{\\*\\x {{{", QStringLiteral("a")},
        {"cut off in \\bin data", "{\\rtf1\\ansi a{\\pict\\bin10 xy", QStringLiteral("a")},
        {"undefined code page", "{\\rtf1\\ansi\\ansicpg99999{\\fonttbl{\\f0\\fcharset0 A;}}\\f0 \\'e9}",
         QStringLiteral("é")},
        {"undefined byte in the code page", "{\\rtf1\\ansi\\ansicpg1251 \\'98}", QStringLiteral("\uFFFD")},
        {"lead byte without trail byte", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 G;}}\\f0 \\'93}",
         QStringLiteral("\uFFFD")},
        {"control characters", "{\\rtf1\\ansi a\\'01\\'00\\u1?b}", QStringLiteral("ab")},
        {"paragraph characters", "{\\rtf1\\ansi a\\u8233?b\\'0ac}", QStringLiteral("a\nb\nc")},
        {"colour table without entries", "{\\rtf1\\ansi{\\colortbl}\\cf1 a}", QStringLiteral("a")},
        {"zero and negative sizes", "{\\rtf1\\ansi\\fs0 a\\fs-4 b}", QStringLiteral("ab")},
    };
    for (const Case &c : cases) {
        QString error;
        const std::optional<RichText> t = readRtf(c.rtf, &error);
        ASSERT_TRUE(t.has_value()) << c.name << ": " << error.toStdString();
        EXPECT_EQ(t->plainText(), c.text) << c.name;
        for (int i = 0; i < t->lineCount(); ++i) {
            for (const RichChar &ch : t->lineChars(i)) {
                EXPECT_GT(ch.pointSize, 0.0) << c.name;
                EXPECT_LE(ch.pointSize, 1638.0) << c.name;
            }
        }
    }
}

TEST(RtfMalformed, RandomDamageNeverCrashes)
{
    RichText text;
    CharStyle s;
    s.charset = 204;
    text.append(QStringLiteral("Печать ООО «Ромашка»\n"), s);
    s.charset = 128;
    s.bold = true;
    s.autoColor = false;
    s.color = 0xFF;
    text.append(QStringLiteral("日本 € Ω\n\tx{y}\\"), s);
    const QByteArray good = writeRtf(text);
    const QByteArray alphabet = "{}\\'*uc0123456789-abfs;? \x80\xff";

    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bad = good;
        const int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            const int pos = int(rng() % bad.size());
            switch (rng() % 4) {
            case 0:
                bad[pos] = char(rng());
                break;
            case 1:
                bad[pos] = alphabet[rng() % alphabet.size()];
                break;
            case 2:
                bad.insert(pos, alphabet[rng() % alphabet.size()]);
                break;
            case 3:
                bad.truncate(std::max(pos, 6));
                break;
            }
        }
        const std::optional<RichText> t = readRtf(bad);
        if (t) {
            EXPECT_LE(t->plainText().size(), bad.size());
        }
    }
}
