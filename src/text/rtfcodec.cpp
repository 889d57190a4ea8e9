#include "text/rtfcodec.h"

#include "text/charsets.h"
#include "text/codepage.h"

#include <QHash>
#include <QTextBlock>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace velunor {

namespace {

// The same cap the reader applies, so a size that is written is read back unchanged.
constexpr int MaxHalfPoints = 3276;

// RTF sizes are in half-points. 10.5 pt gives llround(21.0) = 21. 0.2 pt rounds to 0 and is raised
// to 1. 2000 pt (4000) is lowered to 3276. A non-finite size falls back to 24, which is 12 points.
int halfPoints(double pointSize)
{
    if (!std::isfinite(pointSize))
        return 24;
    return int(std::clamp<long long>(std::llround(pointSize * 2.0), 1, MaxHalfPoints));
}

// One Writer serves one document, because the tables it collects and the current style of switchTo
// belong to that document; writeRtf makes a fresh one for each call.
class Writer {
public:
    explicit Writer(int documentCodePage) : m_docCodePage(documentCodePage) {}

    QByteArray write(const RichText &text);

private:
    int fontIndex(const CharStyle &s);
    int colorIndex(const CharStyle &s);
    void registerStyle(const CharStyle &s);
    void switchTo(const CharStyle &s);
    void control(const char *word, std::optional<int> param = std::nullopt);
    void literal(char c);
    void hexByte(unsigned char b);
    void unicode(char16_t unit, std::optional<uchar> fallback = std::nullopt);
    void writeChars(QStringView chars, const CharStyle &s);
    QByteArray fontName(const QString &name, int charset);
    CodePage *codePageOf(int charset);

    int m_docCodePage;
    QByteArray m_out;
    // Set after a control word so that the next literal character is preceded by a space;
    // otherwise a letter or digit would join the word.
    bool m_needDelimiter = false;
    // Font-table entries in order of first use; the hash maps a (face, charset) pair to its
    // position, which is the \fN number.
    std::vector<std::pair<QString, int>> m_fonts;
    QHash<QPair<QString, int>, int> m_fontIndex;
    // Chosen colours in order of first use; an entry's table index is its position plus one,
    // because the table starts with the automatic entry.
    std::vector<uint32_t> m_colors;
    QHash<uint32_t, int> m_colorIndex;
    // Empty until the first switchTo, so the first run always writes its font and size.
    std::optional<CharStyle> m_current;
};

// The same face in two character sets gets two entries, because each entry carries a single
// \fcharset.
int Writer::fontIndex(const CharStyle &s)
{
    const QPair<QString, int> key(s.fontName, s.charset);
    auto it = m_fontIndex.constFind(key);
    if (it != m_fontIndex.constEnd())
        return *it;
    const int index = int(m_fonts.size());
    m_fonts.emplace_back(s.fontName, s.charset);
    m_fontIndex.insert(key, index);
    return index;
}

// Entry 0 of the colour table is the automatic colour, so chosen colours start at 1.
int Writer::colorIndex(const CharStyle &s)
{
    if (s.autoColor)
        return 0;
    // Only the 24 colour bits are compared, so colours that differ only in the top byte share one
    // entry.
    const uint32_t c = s.color & 0xFFFFFF;
    auto it = m_colorIndex.constFind(c);
    if (it != m_colorIndex.constEnd())
        return *it;
    m_colors.push_back(c);
    // The size after push_back is the index, so the first chosen colour becomes 1.
    const int index = int(m_colors.size());
    m_colorIndex.insert(c, index);
    return index;
}

// Called for every style before the body is written; the indexes are discarded here and looked up
// again by switchTo.
void Writer::registerStyle(const CharStyle &s)
{
    fontIndex(s);
    colorIndex(s);
}

void Writer::control(const char *word, std::optional<int> param)
{
    m_out.append('\\');
    m_out.append(word);
    if (param)
        m_out.append(QByteArray::number(*param));
    m_needDelimiter = true;
}

void Writer::literal(char c)
{
    if (m_needDelimiter)
        m_out.append(' ');
    m_needDelimiter = false;
    m_out.append(c);
}

void Writer::hexByte(unsigned char b)
{
    static const char digits[] = "0123456789abcdef";
    m_out.append("\\'");
    m_out.append(digits[b >> 4]);
    m_out.append(digits[b & 15]);
    // \'hh ends at its second digit, so following text needs no space.
    m_needDelimiter = false;
}

// \uN takes a signed 16-bit number; the byte after it (one, as \uc1 says) is what a reader
// without Unicode shows.
void Writer::unicode(char16_t unit, std::optional<uchar> fallback)
{
    control("u", unit >= 0x8000 ? int(unit) - 65536 : int(unit));
    if (fallback) {
        hexByte(*fallback);
    } else {
        // '?' stands in when no byte of a code page represents the character.
        m_out.append('?');
        m_needDelimiter = false;
    }
}

void Writer::switchTo(const CharStyle &s)
{
    // On the first call the base is a default CharStyle, so bold, italic, underline, strike and
    // colour are written only when they are set.
    const bool first = !m_current.has_value();
    const CharStyle &c = first ? CharStyle() : *m_current;
    if (first || c.fontName != s.fontName || c.charset != s.charset)
        control("f", fontIndex(s));
    if (first || halfPoints(c.pointSize) != halfPoints(s.pointSize))
        control("fs", halfPoints(s.pointSize));
    if (c.bold != s.bold)
        control(s.bold ? "b" : "b0");
    if (c.italic != s.italic)
        control(s.italic ? "i" : "i0");
    if (c.underline != s.underline)
        control(s.underline ? "ul" : "ulnone");
    if (c.strikeOut != s.strikeOut)
        control(s.strikeOut ? "strike" : "strike0");
    // Colours are compared by table index, so automatic colour is \cf0.
    if (colorIndex(c) != colorIndex(s))
        control("cf", colorIndex(s));
    m_current = s;
}

CodePage *Writer::codePageOf(int charset)
{
    // If CodePage has nothing for the charset's page, the document code page is used; cp may still
    // be null.
    CodePage *cp = CodePage::get(codePageForCharset(charset, m_docCodePage));
    return cp ? cp : CodePage::get(m_docCodePage);
}

void Writer::writeChars(QStringView chars, const CharStyle &s)
{
    CodePage *cp = codePageOf(s.charset);
    const bool symbol = isSymbolCharset(s.charset);
    // ANSI and Default fonts have no code page of their own: readers differ on how they take
    // their bytes (Windows Latin, the system's or the document's code page), so their text goes
    // out as \uN, with the document-code-page byte only as the fallback for old readers.
    const bool ambiguous = !symbol && codePageForCharset(s.charset, 0) == 0;
    QByteArray bytes;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        char16_t ch = chars[i].unicode();
        // A Symbol font's private-use glyph codes are written as their low byte: U+F0B7 goes out
        // as \'b7.
        if (symbol && ch >= 0xF000 && ch <= 0xF0FF)
            ch -= 0xF000;
        if (ch == u'\\' || ch == u'{' || ch == u'}') {
            m_out.append('\\');
            m_out.append(char(ch));
            m_needDelimiter = false;
            continue;
        }
        if (ch == u'\t') {
            control("tab");
            continue;
        }
        if (ch == 0x2028 || ch == 0x2029) {
            control("line");
            continue;
        }
        if (ch < 0x20)
            continue; // control characters carry nothing a line can show
        // Printable ASCII is written as itself in every character set.
        if (ch < 0x7F) {
            literal(char(ch));
            continue;
        }
        // A Symbol font's codes 0x7F..0xFF are glyph bytes, written as \'hh without going through
        // any code page.
        if (symbol && ch <= 0xFF) {
            hexByte(uchar(ch));
            continue;
        }
        // A surrogate pair is encoded as one character, so a code page that covers it can give its
        // bytes; a lone surrogate is taken on its own.
        qsizetype len = 1;
        if (QChar::isHighSurrogate(ch) && i + 1 < chars.size() && chars[i + 1].isLowSurrogate())
            len = 2;
        bytes.clear();
        const bool fits = !symbol && cp && cp->encode(chars.mid(i, len), bytes);
        if (fits && !ambiguous) {
            for (char b : bytes)
                hexByte(uchar(b));
        } else if (fits && len == 1 && bytes.size() == 1) {
            unicode(ch, uchar(bytes[0]));
        } else {
            for (qsizetype k = 0; k < len; ++k)
                unicode(chars[i + k].unicode());
        }
        i += len - 1;
    }
}

// A face name in the font table: bytes of the font's own code page, ';' and braces left out.
QByteArray Writer::fontName(const QString &name, int charset)
{
    // Reuses writeChars by swapping m_out with an empty buffer, so the name is encoded in the
    // entry's own character set with the same escapes as body text. After the swap back, saved
    // holds just the name bytes.
    QByteArray saved;
    m_out.swap(saved);
    QString clean = name;
    clean.remove(QLatin1Char(';'));
    if (clean.trimmed().isEmpty())
        clean = QStringLiteral("Arial");
    // Makes the first name character be preceded by a space, which separates it from the
    // \fcharsetN written just before it in the table.
    m_needDelimiter = true;
    CharStyle s;
    s.charset = charset;
    writeChars(clean, s);
    m_out.swap(saved);
    return saved;
}

QByteArray Writer::write(const RichText &text)
{
    const int lines = text.lineCount();
    std::vector<QList<RichChar>> chars(std::size_t(std::max(lines, 0)));
    // An empty line (an empty text too) has no character to carry its formatting: its paragraph
    // mark is written in the line's own style, so the line keeps its size and typing into it
    // later takes that font.
    std::vector<std::optional<CharStyle>> emptyLineStyles(chars.size());
    // First pass: the characters of each line are fetched once and kept, so the second pass reads
    // them from here.
    for (int i = 0; i < lines; ++i) {
        chars[i] = text.lineChars(i);
        for (const RichChar &rc : chars[i])
            registerStyle(rc);
        if (chars[i].isEmpty()) {
            emptyLineStyles[i] = text.lineStyle(i);
            registerStyle(*emptyLineStyles[i]);
        }
    }

    QByteArray body;
    m_out.swap(body);
    control("viewkind", 4);
    control("uc", 1);
    control("pard");
    for (int i = 0; i < lines; ++i) {
        if (emptyLineStyles[i])
            switchTo(*emptyLineStyles[i]);
        const QList<RichChar> &line = chars[i];
        qsizetype start = 0;
        // A run is a maximal stretch of characters whose CharStyle part compares equal; the cast
        // leaves the character itself out of the comparison.
        while (start < line.size()) {
            const CharStyle &style = line[start];
            qsizetype end = start + 1;
            while (end < line.size() && static_cast<const CharStyle &>(line[end]) == style)
                ++end;
            switchTo(style);
            QString run(end - start, Qt::Uninitialized);
            for (qsizetype k = start; k < end; ++k)
                run[k - start] = line[k].ch;
            writeChars(run, style);
            start = end;
        }
        // The CRLF after \par is ignored by readers, and it ends the control word, so the next
        // literal needs no delimiter.
        control("par");
        m_out.append("\r\n");
        m_needDelimiter = false;
    }
    m_out.swap(body);

    // \deff0 makes the first registered font the default, which is the font of the first character
    // or empty line.
    m_out = "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(m_docCodePage) + "\\deff0\\deflang1049{\\fonttbl";
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        const auto &[name, charset] = m_fonts[i];
        const QByteArray face = fontName(name, charset);
        // \ftech marks Symbol-set fonts and \fnil all others; the face bytes follow \fcharsetN,
        // separated from it by the space that fontName writes.
        m_out += "{\\f" + QByteArray::number(qulonglong(i)) + (isSymbolCharset(charset) ? "\\ftech" : "\\fnil") +
                 "\\fcharset" + QByteArray::number(charset) + face + ";}";
    }
    m_out += "}\r\n";
    // Written only when a chosen colour is used. Its first, empty entry (" ;") is the automatic
    // colour that colorIndex 0 refers to.
    if (!m_colors.empty()) {
        m_out += "{\\colortbl ;";
        // Colours are held as 0x00BBGGRR, so red is the low byte: 0x0000FF00 gives red 0, green
        // 255, blue 0.
        for (uint32_t c : m_colors) {
            m_out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF) +
                     "\\blue" + QByteArray::number((c >> 16) & 0xFF) + ";";
        }
        m_out += "}\r\n";
    }
    m_out += body;
    m_out += "}\r\n";
    return m_out;
}

} // namespace

// An unknown document code page is replaced by RtfDocumentCodePage, so \ansicpg always names a
// page the Writer can encode with.
QByteArray writeRtf(const RichText &text, int documentCodePage)
{
    if (!CodePage::get(documentCodePage))
        documentCodePage = RtfDocumentCodePage;
    return Writer(documentCodePage).write(text);
}

// Checks, in order, the line count, then each line's length and the running total, and finally the
// number of runs.
QString richTextBoundProblem(const RichText &text)
{
    if (text.lineCount() > MaxRichTextLines)
        return QStringLiteral("В тексте больше %1 строк").arg(MaxRichTextLines);
    qint64 chars = 0, runs = 0;
    for (int line = 0; line < text.lineCount(); ++line) {
        // The length first: the characters with their formats cost far more to list.
        const qsizetype length = text.lineText(line).size();
        if (length > MaxRichTextLineChars)
            return QStringLiteral("Слишком длинный текст в строке %1: %2 знаков, больше допустимых %3")
                .arg(line + 1)
                .arg(length)
                .arg(MaxRichTextLineChars);
        // The total is tested using the line's length before its characters are listed, so an
        // over-long text is refused without paying for lineChars.
        if (chars + length > MaxRichTextChars)
            return QStringLiteral("Слишком длинный текст: больше %1 знаков").arg(MaxRichTextChars);
        const QList<RichChar> lineChars = text.lineChars(line);
        chars += lineChars.size();
        // A run starts at each line's first character and at every change of style. Plain "ab"
        // followed by bold "c" on one line, then "d" on the next line, makes 3 runs.
        for (qsizetype i = 0; i < lineChars.size(); ++i)
            runs += i == 0 || static_cast<const CharStyle &>(lineChars[i]) != lineChars[i - 1] ? 1 : 0;
    }
    if (runs > MaxRichTextRuns)
        return QStringLiteral("Слишком много смен оформления в тексте: %1, больше допустимых %2")
            .arg(runs)
            .arg(MaxRichTextRuns);
    return {};
}

} // namespace velunor
