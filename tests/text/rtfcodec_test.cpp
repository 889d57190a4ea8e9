#include "text/rtfcodec.h"

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <vector>

using namespace velunor;

namespace {

struct Segment {
    QString text;
    CharStyle style;
};

RichText make(const std::vector<Segment> &segments)
{
    RichText t;
    for (const Segment &s : segments)
        t.append(s.text, s.style);
    return t;
}

CharStyle style(void (*edit)(CharStyle &))
{
    CharStyle s;
    edit(s);
    return s;
}

RichText readOk(const QByteArray &rtf)
{
    QString error;
    std::optional<RichText> t = readRtf(rtf, &error);
    EXPECT_TRUE(t.has_value()) << error.toStdString();
    return t.value_or(RichText());
}

// Describes the differences for a failing comparison.
std::string dump(const RichText &t)
{
    std::string out;
    for (int i = 0; i < t.lineCount(); ++i) {
        out += "line " + std::to_string(i) + ":";
        for (const RichChar &c : t.lineChars(i)) {
            out += " [" + QString(c.ch).toStdString() + " " + c.fontName.toStdString() + " cs" +
                   std::to_string(c.charset) + " " + std::to_string(c.pointSize) + (c.bold ? " b" : "") +
                   (c.italic ? " i" : "") + (c.underline ? " u" : "") + (c.strikeOut ? " s" : "") +
                   (c.autoColor ? " auto" : " #" + std::to_string(c.color)) + "]";
        }
        out += "\n";
    }
    return out;
}

} // namespace

TEST(RtfCodec, RoundTripKeepsEveryAttribute)
{
    const CharStyle plain;
    const std::vector<std::pair<const char *, RichText>> cases = {
        {"empty", RichText()},
        {"plain", make({{QStringLiteral("Hello"), plain}})},
        {"face",
         make({{QStringLiteral("ab"), style([](CharStyle &s) { s.fontName = QStringLiteral("Times New Roman"); })}})},
        {"whole size", make({{QStringLiteral("ab"), style([](CharStyle &s) { s.pointSize = 72; })}})},
        {"half point", make({{QStringLiteral("ab"), style([](CharStyle &s) { s.pointSize = 10.5; })}})},
        {"bold", make({{QStringLiteral("a"), plain},
                       {QStringLiteral("b"), style([](CharStyle &s) { s.bold = true; })},
                       {QStringLiteral("c"), plain}})},
        {"italic",
         make({{QStringLiteral("a"), style([](CharStyle &s) { s.italic = true; })}, {QStringLiteral("b"), plain}})},
        {"underline",
         make({{QStringLiteral("a"), style([](CharStyle &s) { s.underline = true; })}, {QStringLiteral("b"), plain}})},
        {"strike-out",
         make({{QStringLiteral("a"), style([](CharStyle &s) { s.strikeOut = true; })}, {QStringLiteral("b"), plain}})},
        {"colour then auto", make({{QStringLiteral("a"), style([](CharStyle &s) {
                                        s.autoColor = false;
                                        s.color = 0x0000FF;
                                    })},
                                   {QStringLiteral("b"), plain}})},
        {"black is not auto", make({{QStringLiteral("a"), style([](CharStyle &s) {
                                         s.autoColor = false;
                                         s.color = 0;
                                     })},
                                    {QStringLiteral("b"), plain}})},
        {"two colours", make({{QStringLiteral("a"), style([](CharStyle &s) {
                                   s.autoColor = false;
                                   s.color = 0x123456;
                               })},
                              {QStringLiteral("b"), style([](CharStyle &s) {
                                   s.autoColor = false;
                                   s.color = 0xFEDCBA;
                               })}})},
        {"same face two charsets", make({{QStringLiteral("Пр"), style([](CharStyle &s) { s.charset = 204; })},
                                         {QStringLiteral("Żó"), style([](CharStyle &s) { s.charset = 238; })},
                                         {QStringLiteral("ab"), style([](CharStyle &s) { s.charset = 0; })}})},
        {"Greek", make({{QStringLiteral("Αθήνα"), style([](CharStyle &s) { s.charset = 161; })}})},
        {"Japanese", make({{QStringLiteral("日本語"), style([](CharStyle &s) {
                                s.charset = 128;
                                s.fontName = QStringLiteral("MS Gothic");
                            })}})},
        {"Cyrillic in the default set", make({{QStringLiteral("Привет, мир"), plain}})},
        {"Cyrillic in the ANSI set", make({{QStringLiteral("Ёж"), style([](CharStyle &s) { s.charset = 0; })}})},
        {"outside the code page", make({{QStringLiteral("€ ẞ ☺ 😀 Ω"), plain}})},
        {"symbol", make({{QStringLiteral("*\u00AB\u00B7"), style([](CharStyle &s) {
                              s.charset = 2;
                              s.fontName = QStringLiteral("Wingdings");
                          })}})},
        {"escapes and tab", make({{QStringLiteral("a\\b{c}d\te"), plain}})},
        {"digits after words",
         make({{QStringLiteral("1"), style([](CharStyle &s) { s.bold = true; })}, {QStringLiteral("2 3"), plain}})},
        {"lines", make({{QStringLiteral("first\nsecond\n\nfourth"), plain}})},
        {"trailing empty line", make({{QStringLiteral("x\n"), plain}})},
        {"only empty lines", make({{QStringLiteral("\n\n"), plain}})},
        {"format across lines", make({{QStringLiteral("a\nb"), style([](CharStyle &s) {
                                           s.bold = true;
                                           s.pointSize = 20;
                                       })},
                                      {QStringLiteral("c"), plain}})},
        {"Cyrillic face name", make({{QStringLiteral("й"), style([](CharStyle &s) {
                                          s.fontName = QStringLiteral("Шрифт");
                                          s.charset = 204;
                                      })}})},
    };
    for (const auto &[name, text] : cases) {
        const QByteArray rtf = writeRtf(text);
        const RichText back = readOk(rtf);
        EXPECT_TRUE(back == text) << name << "\n"
                                  << rtf.toStdString() << "\nwrote:\n"
                                  << dump(text) << "read:\n"
                                  << dump(back);
    }
}

TEST(RtfCodec, WritesWhatRichEditWrites)
{
    RichText t = make({{QStringLiteral("При"), style([](CharStyle &s) {
                            s.charset = 204;
                            s.pointSize = 15;
                        })},
                       {QStringLiteral("вет"), style([](CharStyle &s) {
                            s.charset = 204;
                            s.bold = true;
                            s.autoColor = false;
                            s.color = 0x0000FF;
                        })},
                       {QStringLiteral("!\n"), style([](CharStyle &s) { s.charset = 204; })},
                       {QStringLiteral("€"), style([](CharStyle &s) {
                            s.charset = 238;
                            s.fontName = QStringLiteral("Times New Roman");
                            s.pointSize = 10.5;
                        })}});
    const QByteArray rtf = writeRtf(t);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl"
                               "{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset238 Times New Roman;}}"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\f0\\fs30\\'cf\\'f0\\'e8\\b\\cf1\\'e2\\'e5\\'f2\\b0\\cf0 !\\par")) << rtf.toStdString();
    // Cp1250 has the euro sign at 0x80; sizes are half points.
    EXPECT_TRUE(rtf.contains("\\f1\\fs21\\'80\\par\r\n}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
}

TEST(RtfCodec, WritesUnicodeWhereBytesWouldBeAmbiguousOrImpossible)
{
    const CharStyle ansi = style([](CharStyle &s) { s.charset = 0; });
    const CharStyle russian = style([](CharStyle &s) { s.charset = 204; });
    const std::vector<std::pair<RichText, QByteArray>> cases = {
        {make({{QStringLiteral("Ω😀"), russian}}), "\\u937?\\u-10179?\\u-8704?"},
        // Default and ANSI fonts: Unicode first, the document-code-page byte as fallback.
        {make({{QStringLiteral("Пa"), CharStyle()}}), "\\u1055\\'cfa"},
        {make({{QStringLiteral("Пa"), ansi}}), "\\u1055\\'cfa"},
        {make({{QStringLiteral("Ω"), ansi}}), "\\u937?"},
    };
    for (const auto &[text, expected] : cases) {
        const QByteArray rtf = writeRtf(text);
        EXPECT_TRUE(rtf.contains(expected)) << rtf.toStdString();
    }
}

TEST(RtfCodec, EmptyTextKeepsTheTypingFont)
{
    RichText t;
    CharStyle s;
    s.fontName = QStringLiteral("Courier New");
    s.pointSize = 20;
    t.clear(s);
    const QByteArray rtf = writeRtf(t);
    EXPECT_TRUE(rtf.contains("Courier New;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fs40\\par")) << rtf.toStdString();
    const RichText back = readOk(rtf);
    EXPECT_TRUE(back.isEmpty());
    EXPECT_EQ(CharStyle::fromFormat(back.document().begin().charFormat()).fontName, QStringLiteral("Courier New"));
}

// An empty line has no character to carry its font: before the fix its paragraph mark went out
// ahead of any \\f or \\fs, and the line came back at 12 pt.
TEST(RtfCodec, EmptyLinesKeepTheirOwnFormatting)
{
    const CharStyle first = style([](CharStyle &s) {
        s.fontName = QStringLiteral("Times New Roman");
        s.pointSize = 20;
        s.bold = true;
    });
    const CharStyle middle = style([](CharStyle &s) {
        s.pointSize = 8;
        s.charset = 204;
    });
    const CharStyle last = style([](CharStyle &s) {
        s.fontName = QStringLiteral("Courier New");
        s.pointSize = 30;
        s.italic = true;
    });
    const CharStyle text = style([](CharStyle &s) { s.pointSize = 11; });
    RichText t;
    t.clear(first);
    QTextCursor cursor(&t.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(QTextBlockFormat(), text.toFormat());
    cursor.insertText(QStringLiteral("Текст"), text.toFormat());
    cursor.insertBlock(QTextBlockFormat(), middle.toFormat());
    cursor.insertBlock(QTextBlockFormat(), text.toFormat());
    cursor.insertText(QStringLiteral("Ещё"), text.toFormat());
    cursor.insertBlock(QTextBlockFormat(), last.toFormat());
    ASSERT_EQ(t.lineCount(), 5);
    const QByteArray rtf = writeRtf(t);
    const RichText back = readOk(rtf);
    ASSERT_EQ(back.lineCount(), 5) << rtf.toStdString();
    EXPECT_TRUE(back == t) << rtf.toStdString();
    const struct {
        int line;
        const CharStyle &style;
    } empties[] = {{0, first}, {2, middle}, {4, last}};
    for (const auto &e : empties) {
        EXPECT_TRUE(back.lineText(e.line).isEmpty());
        const CharStyle got = back.lineStyle(e.line);
        EXPECT_EQ(got.fontName, e.style.fontName) << e.line;
        EXPECT_EQ(got.pointSize, e.style.pointSize) << e.line << "\n" << rtf.toStdString();
        EXPECT_EQ(got.charset, e.style.charset) << e.line;
        EXPECT_EQ(got.bold, e.style.bold) << e.line;
        EXPECT_EQ(got.italic, e.style.italic) << e.line;
        // What is typed into the line later takes that format too.
        QTextCursor typing(back.document().findBlockByNumber(e.line));
        EXPECT_EQ(CharStyle::fromFormat(typing.charFormat()).pointSize, e.style.pointSize) << e.line;
    }
}

TEST(RtfCodec, ReadsRichEditCyrillic)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}"
        "{\\f1\\fswiss\\fprq2\\fcharset238 Times New Roman;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\r\n"
        "{\\*\\generator Msftedit "
        "5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs30\\'cf\\'f0\\'e8\\cf1\\b\\'e2\\'e5\\'f2\\cf0\\b0\\par\r\n"
        "\\i\\ul\\fs21 \\'e0\\ulnone\\strike\\cf2 b\\strike0\\i0\\cf0\\f1\\'8a\\'e0\\par\r\n"
        "\\par\r\n"
        "\\lang1033\\f0 x\\par\r\n}\r\n";
    const RichText t = readOk(rtf);
    ASSERT_EQ(t.lineCount(), 4) << dump(t);
    EXPECT_EQ(t.plainText(), QStringLiteral("Привет\nаbŠŕ\n\nx"));

    const QList<RichChar> l0 = t.lineChars(0);
    EXPECT_EQ(l0[0].fontName, QStringLiteral("Arial"));
    EXPECT_EQ(l0[0].charset, 204);
    EXPECT_EQ(l0[0].pointSize, 15.0);
    EXPECT_TRUE(l0[0].autoColor);
    EXPECT_FALSE(l0[0].bold);
    EXPECT_TRUE(l0[3].bold);
    EXPECT_FALSE(l0[3].autoColor);
    EXPECT_EQ(l0[3].color, 0x0000FFu);

    const QList<RichChar> l1 = t.lineChars(1);
    EXPECT_EQ(l1[0].pointSize, 10.5);
    EXPECT_TRUE(l1[0].italic);
    EXPECT_TRUE(l1[0].underline);
    EXPECT_FALSE(l1[1].underline);
    EXPECT_TRUE(l1[1].strikeOut);
    EXPECT_FALSE(l1[1].autoColor); // an explicit black entry is a chosen colour
    EXPECT_EQ(l1[1].color, 0u);
    EXPECT_EQ(l1[2].fontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(l1[2].charset, 238);
    EXPECT_FALSE(l1[2].strikeOut);
    EXPECT_FALSE(l1[2].italic);
}

TEST(RtfCodec, ReadsBytesInTheCodePageOfTheirFont)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"ANSI font takes the document code page",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\'cf}", QStringLiteral("П")},
        {"no \\ansicpg: Windows Latin", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\'e9}",
         QStringLiteral("é")},
        {"Greek font in a Cyrillic document",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset161 Arial;}}\\f0 \\'e1}", QStringLiteral("α")},
        {"double-byte characters",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\'93\\'fa\\'96\\'7b}",
         QStringLiteral("日本")},
        {"font code page overrides the set", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1251 Arial;}}\\f0 \\'cf}",
         QStringLiteral("П")},
        {"raw 8-bit bytes", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \xcf\xf0}",
         QStringLiteral("Пр")},
        {"symbol bytes stay codes",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil\\fcharset2 Wingdings;}}\\f0 \\'ab\\'b7*}",
         QStringLiteral("\u00AB\u00B7*")},
        {"symbol private-use characters become codes",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\uc1\\u-3925?}", QStringLiteral("\u00AB")},
        {"unknown font number uses \\deff", "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f1\\fcharset204 Arial;}}\\f7 \\'cf}",
         QStringLiteral("П")},
        {"font table without inner groups",
         "{\\rtf1\\ansi{\\fonttbl\\f0\\fcharset0 Arial;\\f1\\fcharset204 Courier;}\\f1 \\'cf}", QStringLiteral("П")},
    };
    for (const Case &c : cases) {
        const RichText t = readOk(c.rtf);
        EXPECT_EQ(t.plainText(), c.text) << c.name;
    }
}

TEST(RtfCodec, UnicodeAndItsFallbackBytes)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"one fallback byte", "{\\rtf1\\ansi\\uc1\\u937?\\u8364\\'88}", QStringLiteral("Ω€")},
        {"negative numbers", "{\\rtf1\\ansi\\u-10179?\\u-8704?}", QStringLiteral("😀")},
        {"two fallback bytes", "{\\rtf1\\ansi\\uc2\\u26085\\'93\\'fa!}", QStringLiteral("日!")},
        {"no fallback", "{\\rtf1\\ansi\\uc0\\u937 x}", QStringLiteral("Ωx")},
        {"\\uc is scoped to its group", "{\\rtf1\\ansi{\\uc0\\u937}\\u937?}", QStringLiteral("ΩΩ")},
        {"a group end stops skipping", "{\\rtf1\\ansi\\uc3{\\u937}ab}", QStringLiteral("Ωab")},
        {"space delimiter is not text", "{\\rtf1\\ansi\\u937 ?a}", QStringLiteral("Ωa")},
        {"out of range ignored", "{\\rtf1\\ansi\\uc0\\u70000 a}", QStringLiteral("a")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readOk(c.rtf).plainText(), c.text) << c.name;
}

TEST(RtfCodec, SkipsWhatIsNotEditorText)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"ignorable destination", "{\\rtf1\\ansi{\\*\\unknown {nested} text}a}", QStringLiteral("a")},
        {"info and stylesheet", "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}a}",
         QStringLiteral("a")},
        {"picture with binary data", "{\\rtf1\\ansi{\\pict\\bin4 }}{x}a}", QStringLiteral("a")},
        {"binary outside a picture", "{\\rtf1\\ansi\\bin3 abcd}", QStringLiteral("d")},
        {"unknown words keep their text", "{\\rtf1\\ansi\\foo12 a{\\bar b}\\baz-3 c}", QStringLiteral("abc")},
        {"field result kept, instruction skipped", "{\\rtf1\\ansi{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}",
         QStringLiteral("link")},
        {"bullet text skipped", "{\\rtf1\\ansi{\\pntext\\f0 1.\\tab}a}", QStringLiteral("a")},
        {"font table extras",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman{\\*\\panose 02020603}{\\*\\falt Times}Times New Roman;}}\\f0 a}",
         QStringLiteral("a")},
        {"escapes and symbols", "{\\rtf1\\ansi a\\\\b\\{c\\}d\\~e\\-f\\_g\\tab h\\emdash\\ldblquote}",
         QStringLiteral("a\\b{c}d\u00A0ef\u2011g\th\u2014\u201C")},
        {"line breaks", "{\\rtf1\\ansi a\\line b\\\nc}", QStringLiteral("a\nb\nc")},
        {"raw line ends are not text", "{\\rtf1\\ansi a\r\nb\n}", QStringLiteral("ab")},
        {"text after the document", "{\\rtf1\\ansi a}junk{\\b more}", QStringLiteral("a")},
        {"no final \\par", "{\\rtf1\\ansi a\\par b}", QStringLiteral("a\nb")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readOk(c.rtf).plainText(), c.text) << c.name;
}

TEST(RtfCodec, PlainResetsAndGroupsRestoreFormatting)
{
    const RichText t = readOk("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                              "{\\colortbl;\\red0\\green255\\blue0;}"
                              "\\f1\\fs40\\b\\cf1 a{\\i b}c\\plain d\\b\\ul e\\b0\\ul0 f\\cf9 g}");
    const QList<RichChar> l = t.lineChars(0);
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(l[1].italic);
    EXPECT_FALSE(l[2].italic);
    EXPECT_TRUE(l[2].bold);
    EXPECT_EQ(l[2].fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(l[2].color, 0x00FF00u);
    // \plain: default font, 12 points, no style, automatic colour.
    EXPECT_EQ(l[3].fontName, QStringLiteral("Arial"));
    EXPECT_EQ(l[3].pointSize, 12.0);
    EXPECT_FALSE(l[3].bold);
    EXPECT_TRUE(l[3].autoColor);
    EXPECT_TRUE(l[4].bold);
    EXPECT_TRUE(l[4].underline);
    EXPECT_FALSE(l[5].bold);
    EXPECT_FALSE(l[5].underline);
    EXPECT_TRUE(l[6].autoColor); // a colour number beyond the table
}

TEST(RtfCodec, SoftLineBreakBecomesALine)
{
    // An editor may hold a soft break inside a paragraph; on the seal only lines count, so it
    // comes back as a line of its own.
    RichText t;
    t.append(QStringLiteral("a\u2028b"), CharStyle());
    ASSERT_EQ(t.lineCount(), 1);
    const QByteArray rtf = writeRtf(t);
    EXPECT_TRUE(rtf.contains("a\\line b")) << rtf.toStdString();
    EXPECT_EQ(readOk(rtf).lineCount(), 2);
}
