#include "text/anglequotes.h"
#include "text/richtext.h"

#include <gtest/gtest.h>

using namespace velunor;

namespace {

struct QuoteCase {
    const char16_t *typed;
    const char16_t *expected;
};

class AngleQuotesText : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(AngleQuotesText, AlternateFromTheAngleQuotesAlreadyPresent)
{
    RichText text;
    text.setPlainText(QString::fromUtf16(GetParam().typed));
    convertAngleQuotes(text);
    EXPECT_EQ(text.plainText(), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, AngleQuotesText,
                         ::testing::Values(QuoteCase{u"\"Ромашка\"", u"«Ромашка»"},
                                           QuoteCase{u"\"Ромашка\" \"", u"«Ромашка» «"},
                                           QuoteCase{u"«Ромашка\" и \"Лютик\"", u"«Ромашка» и «Лютик»"},
                                           QuoteCase{u"«ООО »\"", u"«ООО »«"},
                                           QuoteCase{u"\"первая\nвторая\"", u"«первая\nвторая»"},
                                           QuoteCase{u"без кавычек", u"без кавычек"}, QuoteCase{u"", u""}));

TEST(AngleQuotes, ReplacedQuotesKeepTheirOwnFormatAndReportTheCaret)
{
    CharStyle plain;
    CharStyle bold;
    bold.bold = true;
    bold.fontName = QStringLiteral("Times New Roman");
    bold.charset = 204;
    bold.pointSize = 20;
    bold.color = 0x0000FF;
    bold.autoColor = false;

    RichText text;
    text.append(QStringLiteral("\""), bold);
    text.append(QStringLiteral("Ромашка"), plain);
    text.append(QStringLiteral("\""), bold);
    text.append(QStringLiteral(" конец"), plain);

    const AngleQuoteResult r = convertAngleQuotes(text);
    EXPECT_EQ(r.replaced, 2);
    EXPECT_EQ(r.caretAfter, 9);

    const QList<RichChar> chars = text.lineChars(0);
    ASSERT_EQ(chars.size(), 15);
    EXPECT_EQ(chars[0].ch, QChar(0xAB));
    EXPECT_EQ(chars[8].ch, QChar(0xBB));
    for (int i : {0, 8})
        EXPECT_EQ(static_cast<const CharStyle &>(chars[i]), bold) << i;
    EXPECT_EQ(static_cast<const CharStyle &>(chars[1]), plain);
    EXPECT_EQ(static_cast<const CharStyle &>(chars[9]), plain);
}

TEST(AngleQuotes, NothingToReplaceLeavesTheDocumentUntouched)
{
    RichText text;
    text.setPlainText(QStringLiteral("«уже» готово"));
    text.document().setModified(false);
    const AngleQuoteResult r = convertAngleQuotes(text);
    EXPECT_EQ(r.replaced, 0);
    EXPECT_EQ(r.caretAfter, -1);
    EXPECT_FALSE(text.document().isModified());
}

TEST(AngleQuotes, AllReplacementsAreOneUndoStep)
{
    RichText text;
    text.document().setUndoRedoEnabled(true);
    text.setPlainText(QStringLiteral("\"а\" \"б\""));
    convertAngleQuotes(text);
    ASSERT_EQ(text.plainText(), QStringLiteral("«а» «б»"));
    text.document().undo();
    EXPECT_EQ(text.plainText(), QStringLiteral("\"а\" \"б\""));
}

} // namespace
