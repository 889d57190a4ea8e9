#include "text/richtext.h"

#include <QTextCursor>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

CharStyle styled()
{
    CharStyle s;
    s.fontName = QStringLiteral("Times New Roman");
    s.charset = 204;
    s.pointSize = 10.5;
    s.bold = true;
    s.italic = true;
    s.underline = true;
    s.strikeOut = true;
    s.color = 0x00336699;
    s.autoColor = false;
    return s;
}

} // namespace

TEST(RichText, LinesAreParagraphs)
{
    RichText empty;
    EXPECT_EQ(empty.lineCount(), 1);
    EXPECT_TRUE(empty.lineChars(0).isEmpty());
    EXPECT_TRUE(empty.lineChars(1).isEmpty());
    EXPECT_TRUE(empty.lineChars(-1).isEmpty());

    RichText t;
    t.append(QStringLiteral("ab\n\nc"), CharStyle());
    EXPECT_EQ(t.lineCount(), 3);
    EXPECT_EQ(t.plainText(), QStringLiteral("ab\n\nc"));
    EXPECT_EQ(t.lineText(0), QStringLiteral("ab"));
    EXPECT_TRUE(t.lineChars(1).isEmpty());
    EXPECT_EQ(t.lineChars(2).size(), 1);

    t.append(QStringLiteral("\n"), CharStyle());
    EXPECT_EQ(t.lineCount(), 4);
}

TEST(RichText, CharactersKeepEveryAttribute)
{
    RichText t;
    t.append(QStringLiteral("П"), styled());
    t.append(QStringLiteral("x"), CharStyle());
    const QList<RichChar> line = t.lineChars(0);
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line[0].ch, QChar(0x041F));
    EXPECT_EQ(static_cast<const CharStyle &>(line[0]), styled());
    EXPECT_EQ(line[0].glyphColor(), 0x00336699u);

    EXPECT_EQ(line[1].fontName, QStringLiteral("Arial"));
    EXPECT_EQ(line[1].pointSize, 15.0);
    EXPECT_EQ(line[1].charset, 1);
    EXPECT_TRUE(line[1].autoColor);
    EXPECT_EQ(line[1].glyphColor(), 0u);
}

TEST(RichText, ChosenBlackDiffersFromAutomaticColour)
{
    CharStyle black;
    black.autoColor = false;
    black.color = 0;
    RichText a, b;
    a.append(QStringLiteral("x"), black);
    b.append(QStringLiteral("x"), CharStyle());
    EXPECT_FALSE(a.lineChars(0)[0].autoColor);
    EXPECT_FALSE(a == b);
}

TEST(RichText, CharsetAccessors)
{
    QTextCharFormat f;
    EXPECT_EQ(RichText::charset(f), 1);
    RichText::setCharset(f, 238);
    EXPECT_EQ(RichText::charset(f), 238);
    EXPECT_EQ(f.intProperty(RichText::CharsetProperty), 238);
}

TEST(RichText, CopiesAreDeep)
{
    RichText a;
    a.append(QStringLiteral("abc"), styled());
    RichText b = a;
    EXPECT_TRUE(a == b);
    b.append(QStringLiteral("d"), styled());
    EXPECT_EQ(a.plainText(), QStringLiteral("abc"));
    EXPECT_FALSE(a == b);
    a = b;
    EXPECT_TRUE(a == b);
}

// The document's own clone() forgets the first paragraph mark's format once a second line
// exists: a copied design (undo, the preview's snapshot) turned an empty first line into Arial 15.
TEST(RichText, CopiesKeepTheFormatOfAnEmptyFirstLine)
{
    RichText a;
    a.clear(styled());
    a.append(QStringLiteral("\nabc"), CharStyle());
    ASSERT_EQ(a.lineStyle(0), styled());
    const RichText copied(a);
    EXPECT_EQ(copied.lineStyle(0), styled());
    RichText assigned;
    assigned = a;
    EXPECT_EQ(assigned.lineStyle(0), styled());
    EXPECT_EQ(assigned.lineStyle(1), a.lineStyle(1));
}

TEST(RichText, EqualityComparesAttributesNotFormatSpelling)
{
    // An editor may spell the same face through the older single-family property and leave the
    // weight unset; the characters are still the same.
    RichText a;
    a.append(QStringLiteral("ab"), CharStyle());
    RichText b;
    QTextCharFormat f;
    f.setProperty(QTextFormat::FontFamily, QStringLiteral("Arial"));
    f.setFontPointSize(15);
    QTextCursor(&b.document()).insertText(QStringLiteral("ab"), f);
    EXPECT_TRUE(a == b);

    RichText c;
    CharStyle bold;
    bold.bold = true;
    c.append(QStringLiteral("a"), CharStyle());
    c.append(QStringLiteral("b"), bold);
    EXPECT_FALSE(a == c);
}
