/*
 * Parses an RTF document into a RichText in one forward pass over its bytes. read dispatches each
 * byte. Braces push and pop GroupState on m_stack. Control words and symbols go through
 * controlWord or controlSymbol to word. Plain bytes go to textByte, which sends them, according to
 * the current destination, to the pending text, the open font-table entry or the colour table.
 * Text bytes collect in m_pending and are decoded only at flush, which braces, control words and
 * non-text control symbols call first, so each batch is decoded under the font that was in force
 * when it was read. Decoded characters become runs of equal style within paragraphs, counted
 * against the bounds of rtfcodec.h, and build then inserts them into the text document in one edit
 * block.
 */
#include "text/charsets.h"
#include "text/codepage.h"
#include "text/rtfcodec.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velunor {

namespace {

// Real documents nest a few dozen groups at most; the cap keeps hostile input from growing the
// group stack without bound.
constexpr std::size_t MaxGroupDepth = 256;
// Largest size word processors keep: 1638 points.
constexpr int MaxHalfPoints = 3276;
// The size of text with no \fs, of \fs without a number, and of text after \plain: 24 half-points,
// which is 12 points.
constexpr int DefaultHalfPoints = 24;
constexpr int MaxUnicodeSkip = 64;

// Where plain bytes go: into lines, into the font table outside an entry group, into one
// font-entry group, or into the colour table.
enum class Dest { Text, FontTable, FontEntry, ColorTable };

// The meaning of a known control word. Several words share one meaning: \line, \sect and \row all
// act as \par, and \cell acts as \tab.
enum class Word {
    Unknown,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    FontTable,
    ColorTable,
    SkippedDestination,
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Color,
    Plain,
    UnicodeSkip,
    Unicode,
    Paragraph,
    Tab,
    Bin,
    Special,
};

struct WordInfo {
    Word word;
    char16_t ch = 0; // the character of Word::Special
};

// Built once, on first use. The keys view string literals, which live for the whole program, and
// names that are not in the table are ignored by word().
const std::unordered_map<std::string_view, WordInfo> &wordTable()
{
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t{
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCpg}},
            {"deff", {Word::Deff}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
            {"f", {Word::Font}},
            {"fcharset", {Word::FontCharset}},
            {"cpg", {Word::FontCodePage}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"fs", {Word::FontSize}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"cf", {Word::Color}},
            {"plain", {Word::Plain}},
            {"uc", {Word::UnicodeSkip}},
            {"u", {Word::Unicode}},
            {"par", {Word::Paragraph}},
            {"line", {Word::Paragraph}},
            {"sect", {Word::Paragraph}},
            {"row", {Word::Paragraph}},
            {"tab", {Word::Tab}},
            {"cell", {Word::Tab}},
            {"bin", {Word::Bin}},
            {"emdash", {Word::Special, 0x2014}},
            {"endash", {Word::Special, 0x2013}},
            {"lquote", {Word::Special, 0x2018}},
            {"rquote", {Word::Special, 0x2019}},
            {"ldblquote", {Word::Special, 0x201C}},
            {"rdblquote", {Word::Special, 0x201D}},
            {"bullet", {Word::Special, 0x2022}},
            {"emspace", {Word::Special, 0x2003}},
            {"enspace", {Word::Special, 0x2002}},
            {"qmspace", {Word::Special, 0x2005}},
            {"zwj", {Word::Special, 0x200D}},
            {"zwnj", {Word::Special, 0x200C}},
            {"ltrmark", {Word::Special, 0x200E}},
            {"rtlmark", {Word::Special, 0x200F}},
        };
        // Every underline style is read as plain underline on or off.
        for (const char *u :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(u, WordInfo{Word::Underline});
        // Destinations whose content is not text of the editor.
        for (const char *d : {"stylesheet",   "info",       "pict",
                              "object",       "header",     "headerl",
                              "headerr",      "headerf",    "footer",
                              "footerl",      "footerr",    "footerf",
                              "footnote",     "annotation", "pntext",
                              "pntxta",       "pntxtb",     "pn",
                              "listtext",     "listtable",  "listoverridetable",
                              "revtbl",       "rsidtbl",    "fldinst",
                              "xmlnstbl",     "themedata",  "colorschememapping",
                              "latentstyles", "datastore",  "filetbl",
                              "generator",    "author",     "operator",
                              "title",        "subject",    "comment",
                              "doccomm",      "keywords",   "company",
                              "category",     "nonshppict", "shp",
                              "shpinst",      "shptxt",     "sp",
                              "sn",           "sv",         "ftnsep",
                              "ftnsepc",      "ftncn",      "aftnsep",
                              "aftnsepc",     "aftncn",     "txe",
                              "xe",           "tc",         "rxe",
                              "bkmkstart",    "bkmkend",    "atnid",
                              "atnauthor",    "template",   "userprops",
                              "docvar",       "mmathPr",    "objdata",
                              "do",           "falt",       "panose",
                              "fontemb",      "fontfile"})
            t.emplace(d, WordInfo{Word::SkippedDestination});
        return t;
    }();
    return table;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for a byte that is not hex, which ends \' early in controlSymbol.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct FontEntry {
    QString name;
    int charset = DefaultCharset;
    int codePage = 0; // 0: the code page of the character set
};

// An entry with no \red, \green or \blue, such as the leading empty one, stays automatic.
struct ColorEntry {
    bool autoColor = true;
    uint32_t value = 0;
};

// Character state of one group; a closing brace restores the enclosing group's state.
struct GroupState {
    // A new group starts as a copy of its parent's state, destination included, so a group inside
    // the colour table still feeds the colour table.
    Dest dest = Dest::Text;
    int font = -1; // -1: the default font (\deff)
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // An index into m_colors; 0, an index out of range and an automatic entry all give automatic
    // colour.
    int colorIndex = 0;
    int unicodeSkip = 1;
};

struct Run {
    CharStyle style;
    QString text;
};

struct Paragraph {
    std::vector<Run> runs;
    // Taken at the paragraph break, so an empty line keeps the size and font it was typed in.
    CharStyle endStyle; // the style of the paragraph mark
};

// Used once: the read position and all the collected state advance through a single read call.
class Reader {
public:
    explicit Reader(const QByteArray &rtf) : m_p(rtf.constData()), m_end(rtf.constData() + rtf.size()) {}

    std::optional<RichText> read(QString *error, RtfReadWork *work);

private:
    bool openGroup(QString *error);
    void closeGroup();
    void skipGroup();
    void controlWord();
    void controlSymbol(char c);
    void word(std::string_view name, bool hasParam, int param);
    void textByte(char c);
    void flush();
    void appendText(const QString &text);
    void appendChar(char16_t ch);
    void paragraphBreak();
    void beginFontEntry();
    void commitFontEntry();
    void flushFontName();
    CharStyle currentStyle() const;
    const FontEntry *currentFont() const;
    QString decode(const QByteArray &bytes, int charset, int codePage) const;
    RichText build(RtfReadWork *work);

    // Points into the caller's byte array, which readRtf keeps alive for the whole read.
    const char *m_p;
    const char *m_end;
    // m_st is the state of the innermost open group, and m_stack holds the states of the groups
    // around it, which closeGroup restores. Inside the document group the stack has one entry.
    std::vector<GroupState> m_stack;
    GroupState m_st;
    bool m_fresh = false; // nothing read yet in the group just opened
    bool m_done = false;
    int m_skip = 0; // fallback bytes still to skip after \uN

    // Stays 1252 unless \ansicpg, \mac, \pc or \pca sets another page.
    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    // Keyed by the \fN number given in the table, not by position, so numbers may have gaps.
    std::unordered_map<int, FontEntry> m_fonts;
    // Positions are the \cfN indexes; entry 0 is usually the table's leading automatic entry.
    std::vector<ColorEntry> m_colors;

    // The font entry being read. Its number, charset and name bytes accumulate here until
    // commitFontEntry stores it in m_fonts.
    bool m_entryOpen = false;
    bool m_entryHasNumber = false;
    int m_entryNumber = 0;
    FontEntry m_entry;
    QByteArray m_entryBytes;
    bool m_entryNamed = false; // ';' seen: the rest of the entry is not name

    // Colour parts seen since the last ';' of the colour table; m_colorHasParts tells a chosen
    // black apart from an automatic entry.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorHasParts = false;

    QByteArray m_pending; // text bytes of the current font not decoded yet
    // Starts with one empty paragraph, so text with no \par still has a line.
    std::vector<Paragraph> m_paragraphs{1};
    // True while the last thing read into the text was a paragraph break, so build can drop the
    // empty line that the final \par would open.
    bool m_endedWithBreak = false;
    std::optional<CharStyle> m_finalStyle; // the style in force where the document group closed

    // What has been read so far, against the bounds of rtfcodec.h; once over one, reading stops.
    int m_lineChars = 0;
    // Run and character counts for the whole text; m_lineChars is reset at each paragraph break.
    int m_charCount = 0;
    int m_runCount = 0;
    QString m_overBound; // why reading stopped
    QString boundProblem() const;
};

// Called just after a count has passed its bound. m_paragraphs.size() is the 1-based number of the
// line being filled; a run overflow is the only case left once the two length checks fail.
QString Reader::boundProblem() const
{
    if (m_lineChars > MaxRichTextLineChars)
        return QStringLiteral("Слишком длинный текст в строке %1: больше %2 знаков")
            .arg(m_paragraphs.size())
            .arg(MaxRichTextLineChars);
    if (m_charCount > MaxRichTextChars)
        return QStringLiteral("Слишком длинный текст: больше %1 знаков").arg(MaxRichTextChars);
    return QStringLiteral("Слишком много смен оформления в тексте (строка %1): больше %2")
        .arg(m_paragraphs.size())
        .arg(MaxRichTextRuns);
}

std::optional<RichText> Reader::read(QString *error, RtfReadWork *work)
{
    // Whitespace is allowed before "{\rtf", and anything else there means the input is not RTF.
    while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n'))
        ++m_p;
    if (m_end - m_p < 5 || std::string_view(m_p, 5) != "{\\rtf") {
        if (error)
            *error = QStringLiteral("Текст не в формате RTF");
        return std::nullopt;
    }

    // Stops at the end of the bytes, or when the document group closes.
    while (m_p < m_end && !m_done) {
        const char c = *m_p++;
        switch (c) {
        case '{':
            if (!openGroup(error))
                return std::nullopt;
            break;
        case '}':
            // Flushes before closing, so pending bytes are decoded under the font of the group
            // they were read in.
            flush();
            closeGroup();
            break;
        case '\\':
            // A backslash followed by a letter starts a control word, and anything else is a
            // control symbol. A lone backslash at the very end is dropped.
            if (m_p < m_end && isLetter(*m_p)) {
                controlWord();
            } else if (m_p < m_end) {
                controlSymbol(*m_p++);
            }
            // word() has already read m_fresh by now, so any control word after the opening brace
            // ends the group's freshness here.
            m_fresh = false;
            break;
        // Line breaks and NULs in the raw text are formatting of the file, not text.
        case '\r':
        case '\n':
        case '\0':
            break;
        default:
            m_fresh = false;
            textByte(c);
            break;
        }
        // The mark that ends the last line opens no line of its own.
        if (m_paragraphs.size() > std::size_t(MaxRichTextLines) + 1) {
            if (error)
                *error = QStringLiteral("В тексте больше %1 строк").arg(MaxRichTextLines);
            return std::nullopt;
        }
        if (!m_overBound.isEmpty()) {
            if (error)
                *error = m_overBound;
            return std::nullopt;
        }
    }
    // A document cut off inside its groups keeps what was read.
    flush();
    // An unclosed font table or entry is committed, so its font can style what was read.
    if (m_st.dest == Dest::FontEntry || m_st.dest == Dest::FontTable)
        commitFontEntry();
    return build(work);
}

bool Reader::openGroup(QString *error)
{
    flush();
    // Checked before pushing: at most MaxGroupDepth states are ever stacked.
    if (m_stack.size() >= MaxGroupDepth) {
        if (error)
            *error = QStringLiteral("Слишком глубокая вложенность групп RTF");
        return false;
    }
    m_stack.push_back(m_st);
    m_skip = 0;
    m_fresh = true;
    // The group is pushed first, so skipGroup's closeGroup pops it again and the parent's state
    // comes back.
    if (m_end - m_p >= 2 && m_p[0] == '\\' && m_p[1] == '*') {
        // An optional destination: none of them carries text of the editor.
        m_p += 2;
        skipGroup();
        return true;
    }
    // Inside a font table, each inner group is one font entry.
    if (m_st.dest == Dest::FontTable) {
        m_st.dest = Dest::FontEntry;
        beginFontEntry();
    }
    return true;
}

void Reader::closeGroup()
{
    m_skip = 0;
    // A '}' with no open group: there is nothing to restore, and reading ends.
    if (m_stack.empty()) {
        m_done = true;
        return;
    }
    // When the document group closes in text, the style in force then becomes the last line's
    // paragraph style in build.
    if (m_stack.size() == 1 && m_st.dest == Dest::Text)
        m_finalStyle = currentStyle();
    const GroupState &parent = m_stack.back();
    // An entry group closing into the table, or the table group itself closing, ends the open
    // entry.
    if ((m_st.dest == Dest::FontEntry && parent.dest == Dest::FontTable) ||
        (m_st.dest == Dest::FontTable && parent.dest != Dest::FontTable))
        commitFontEntry();
    m_st = parent;
    m_stack.pop_back();
    if (m_stack.empty())
        m_done = true; // the document group is closed; whatever follows is not RTF
}

// Consumes the rest of the current group, its closing brace included, without interpreting it.
void Reader::skipGroup()
{
    // Only braces, escapes and \bin are recognised here, so nothing inside the group changes any
    // state until its final closeGroup.
    int depth = 1;
    while (m_p < m_end) {
        const char c = *m_p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                closeGroup();
                return;
            }
        } else if (c == '\\' && m_p < m_end) {
            if (!isLetter(*m_p)) {
                ++m_p; // an escaped brace or backslash does not count
                continue;
            }
            const char *name = m_p;
            while (m_p < m_end && isLetter(*m_p))
                ++m_p;
            // \binN is followed by N raw bytes that may contain braces, so they are jumped over;
            // "\bin3 {{{" skips all three braces.
            if (std::string_view(name, m_p - name) != "bin")
                continue;
            long long n = 0;
            while (m_p < m_end && isDigit(*m_p)) {
                // Capped so that a long run of digits cannot overflow n.
                n = std::min(n * 10 + (*m_p - '0'), (long long)INT_MAX);
                ++m_p;
            }
            if (m_p < m_end && *m_p == ' ')
                ++m_p;
            // Never moves past the end of the input.
            m_p += std::min<long long>(n, m_end - m_p);
        }
    }
}

void Reader::controlWord()
{
    const char *start = m_p;
    while (m_p < m_end && isLetter(*m_p))
        ++m_p;
    const std::string_view name(start, m_p - start);

    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    if (m_end - m_p >= 2 && m_p[0] == '-' && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    while (m_p < m_end && isDigit(*m_p)) {
        hasParam = true;
        // Saturates at INT_MAX + 1, so a negated value still reaches INT_MIN; a positive overflow
        // is clamped back to INT_MAX below.
        value = std::min(value * 10 + (*m_p - '0'), (long long)INT_MAX + 1);
        ++m_p;
    }
    // One space after a control word is its delimiter, not text.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    if (negative)
        value = -value;
    const int param = int(std::clamp(value, (long long)INT_MIN, (long long)INT_MAX));
    word(name, hasParam, param);
}

void Reader::controlSymbol(char c)
{
    switch (c) {
    case '\'': {
        const int hi = m_p < m_end ? hexValue(*m_p) : -1;
        if (hi < 0)
            return;
        ++m_p;
        const int lo = m_p < m_end ? hexValue(*m_p) : -1;
        if (lo < 0) {
            textByte(char(hi));
            return;
        }
        ++m_p;
        textByte(char(hi * 16 + lo));
        return;
    }
    // Escaped backslashes and braces are ordinary text bytes.
    case '\\':
    case '{':
    case '}':
        textByte(c);
        return;
    default:
        break;
    }
    // Other symbols end the pending text and any fallback skip.
    flush();
    m_skip = 0;
    switch (c) {
    case '~':
        appendChar(0x00A0);
        break;
    case '_':
        appendChar(0x2011);
        break;
    // A backslash before a line break is a paragraph break.
    case '\r':
    case '\n':
        paragraphBreak();
        break;
    case '\t':
        appendChar(u'\t');
        break;
    default:
        break; // \- optional hyphen, \: index entry, \| formula: nothing to show
    }
}

void Reader::word(std::string_view name, bool hasParam, int param)
{
    flush();
    m_skip = 0;
    // Read before anything else changes it: it tells whether this word is the first in its group.
    const bool fresh = m_fresh;
    const auto it = wordTable().find(name);
    if (it == wordTable().end())
        return;
    // \b and \b1 turn bold on, and \b0 turns it off; the same holds for \i, underline and strike.
    const bool on = !hasParam || param != 0;
    switch (it->second.word) {
    case Word::Unknown:
        break;
    case Word::Ansi:
        // The character-set words name the document's code page: Windows Latin, Macintosh Roman,
        // and the two DOS pages.
        m_docCodePage = 1252;
        break;
    case Word::Mac:
        m_docCodePage = 10000;
        break;
    case Word::Pc:
        m_docCodePage = 437;
        break;
    case Word::Pca:
        m_docCodePage = 850;
        break;
    case Word::AnsiCpg:
        // Only a page that CodePage can provide is taken; otherwise the previous page stays.
        if (hasParam && CodePage::get(param))
            m_docCodePage = param;
        break;
    case Word::Deff:
        m_defaultFont = param;
        break;
    // A new table ends any entry left open; the destination lives in m_st, so it ends with the
    // table's group.
    case Word::FontTable:
        commitFontEntry();
        m_st.dest = Dest::FontTable;
        break;
    // Resets the colour parts, so parts read before the table do not leak into its first entry.
    case Word::ColorTable:
        m_st.dest = Dest::ColorTable;
        m_colorHasParts = false;
        m_red = m_green = m_blue = 0;
        break;
    case Word::SkippedDestination:
        // Only as the first word of a group does it open a destination; the document group stays.
        if (fresh && m_stack.size() > 1)
            skipGroup();
        break;
    case Word::Font:
        if (m_st.dest == Dest::FontTable || m_st.dest == Dest::FontEntry) {
            // Font tables without inner groups run entries together: "\f0 A;\f1 B;".
            if (m_entryOpen && (m_entryHasNumber || m_entryNamed))
                commitFontEntry();
            if (!m_entryOpen)
                beginFontEntry();
            m_entryHasNumber = true;
            m_entryNumber = param;
        } else {
            // The number need not be in m_fonts yet; currentFont falls back to the default font
            // when it is missing.
            m_st.font = param;
        }
        break;
    case Word::FontCharset:
        // Clamped so that a charset always fits the 0..255 range of CharStyle.
        if (m_entryOpen)
            m_entry.charset = std::clamp(param, 0, 255);
        break;
    case Word::FontCodePage:
        if (m_entryOpen && CodePage::get(param))
            m_entry.codePage = param;
        break;
    case Word::Red:
        m_red = std::clamp(param, 0, 255);
        m_colorHasParts = true;
        break;
    case Word::Green:
        m_green = std::clamp(param, 0, 255);
        m_colorHasParts = true;
        break;
    case Word::Blue:
        m_blue = std::clamp(param, 0, 255);
        m_colorHasParts = true;
        break;
    case Word::FontSize:
        // \fs alone resets the size to 24; \fs0 or a negative value keeps the size; anything above
        // 3276 is capped, so \fs9000 gives 1638 pt.
        if (!hasParam)
            m_st.halfPoints = DefaultHalfPoints;
        else if (param > 0)
            m_st.halfPoints = std::min(param, MaxHalfPoints);
        break;
    case Word::Bold:
        m_st.bold = on;
        break;
    case Word::Italic:
        m_st.italic = on;
        break;
    case Word::Underline:
        m_st.underline = on;
        break;
    case Word::UnderlineNone:
        m_st.underline = false;
        break;
    case Word::Strike:
        m_st.strike = on;
        break;
    case Word::Color:
        // \cf without a number means automatic colour.
        m_st.colorIndex = hasParam ? param : 0;
        break;
    case Word::Plain:
        m_st.font = -1;
        m_st.halfPoints = DefaultHalfPoints;
        m_st.bold = m_st.italic = m_st.underline = m_st.strike = false;
        m_st.colorIndex = 0;
        break;
    case Word::UnicodeSkip:
        m_st.unicodeSkip = std::clamp(param, 0, MaxUnicodeSkip);
        break;
    case Word::Unicode: {
        if (!hasParam)
            break;
        const int code = param < 0 ? param + 65536 : param;
        if (code >= 0 && code <= 0xFFFF) {
            // In a font entry, pending name bytes are decoded first so the name keeps its
            // character order.
            if (m_st.dest == Dest::FontEntry || m_st.dest == Dest::FontTable) {
                if (m_entryOpen && !m_entryNamed) {
                    flushFontName();
                    m_entry.name.append(QChar(char16_t(code)));
                }
            } else {
                appendChar(char16_t(code));
            }
        }
        m_skip = m_st.unicodeSkip;
        break;
    }
    case Word::Paragraph:
        paragraphBreak();
        break;
    case Word::Tab:
        appendChar(u'\t');
        break;
    case Word::Bin: {
        // A negative or missing count skips nothing.
        const long long n = hasParam ? std::max(param, 0) : 0;
        m_p += std::min<long long>(n, m_end - m_p);
        break;
    }
    case Word::Special:
        appendChar(it->second.ch);
        break;
    }
}

void Reader::textByte(char c)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (m_st.dest) {
    case Dest::Text:
        // A raw tab is a character of the line; it is appended after the pending bytes so the
        // order is kept.
        if (c == '\t') {
            flush();
            appendChar(u'\t');
        } else {
            m_pending.append(c);
        }
        break;
    case Dest::FontTable:
    case Dest::FontEntry:
        // Bytes outside an entry, and after the entry's ';', are not part of a name.
        if (!m_entryOpen || m_entryNamed)
            break;
        if (c == ';') {
            flushFontName();
            m_entryNamed = true;
            // In a table without inner groups the ';' is all that ends an entry.
            if (m_st.dest == Dest::FontTable)
                commitFontEntry();
        } else {
            m_entryBytes.append(c);
        }
        break;
    case Dest::ColorTable:
        // A ';' completes an entry: "\red255\green0\blue0;" gives 0x0000FF, and a bare ';' gives
        // an automatic entry.
        if (c == ';') {
            ColorEntry e;
            if (m_colorHasParts) {
                e.autoColor = false;
                e.value = uint32_t(m_red) | uint32_t(m_green) << 8 | uint32_t(m_blue) << 16;
            }
            m_colors.push_back(e);
            m_colorHasParts = false;
            m_red = m_green = m_blue = 0;
        }
        break;
    }
}

// A number missing from the table falls back to the \deff font; the result is null if that is
// missing too.
const FontEntry *Reader::currentFont() const
{
    auto it = m_fonts.find(m_st.font < 0 ? m_defaultFont : m_st.font);
    if (it == m_fonts.end())
        it = m_fonts.find(m_defaultFont);
    return it == m_fonts.end() ? nullptr : &it->second;
}

QString Reader::decode(const QByteArray &bytes, int charset, int codePage) const
{
    // Symbol bytes are read as Latin-1, so byte b becomes U+00bb.
    if (isSymbolCharset(charset))
        return QString::fromLatin1(bytes);
    // The entry's \cpg comes first, then the page of its character set, then the document page,
    // and Latin-1 when none of these is available.
    CodePage *cp = CodePage::get(codePage > 0 ? codePage : codePageForCharset(charset, m_docCodePage));
    if (!cp)
        cp = CodePage::get(m_docCodePage);
    return cp ? cp->decode(bytes) : QString::fromLatin1(bytes);
}

void Reader::flush()
{
    if (m_pending.isEmpty())
        return;
    // Text read before any font table exists is decoded as the default character set.
    const FontEntry *font = currentFont();
    appendText(font ? decode(m_pending, font->charset, font->codePage) : decode(m_pending, DefaultCharset, 0));
    m_pending.clear();
}

// Face and charset come from the font table; a font with an empty name keeps CharStyle's default
// face.
CharStyle Reader::currentStyle() const
{
    CharStyle s;
    if (const FontEntry *font = currentFont()) {
        if (!font->name.isEmpty())
            s.fontName = font->name;
        s.charset = font->charset;
    }
    // Half-points to points: 21 gives 10.5.
    s.pointSize = m_st.halfPoints / 2.0;
    s.bold = m_st.bold;
    s.italic = m_st.italic;
    s.underline = m_st.underline;
    s.strikeOut = m_st.strike;
    // A \cf index out of range of the colour table gives automatic colour.
    if (m_st.colorIndex >= 0 && std::size_t(m_st.colorIndex) < m_colors.size() &&
        !m_colors[m_st.colorIndex].autoColor) {
        s.autoColor = false;
        s.color = m_colors[m_st.colorIndex].value;
    }
    return s;
}

// Drops text outside the text destination and everything after a bound has been crossed.
void Reader::appendText(const QString &text)
{
    if (m_st.dest != Dest::Text || text.isEmpty() || !m_overBound.isEmpty())
        return;
    // Computed once per call, since a whole decoded batch shares one style.
    const CharStyle style = currentStyle();
    const bool symbol = isSymbolCharset(style.charset);
    for (QChar qc : text) {
        char16_t ch = qc.unicode();
        // Line separators found in decoded text become paragraph breaks.
        if (ch == u'\n' || ch == 0x2028 || ch == 0x2029) {
            paragraphBreak();
            continue;
        }
        // Other control characters and the document's own frame marks have no place in a line.
        if ((ch < 0x20 && ch != u'\t') || ch == 0xFDD0 || ch == 0xFDD1)
            continue;
        if (symbol && ch >= 0xF000 && ch <= 0xF0FF)
            ch -= 0xF000;
        std::vector<Run> &runs = m_paragraphs.back().runs;
        // A run ends wherever the style changes, and each new run counts against MaxRichTextRuns.
        if (runs.empty() || runs.back().style != style) {
            runs.push_back(Run{style, QString()});
            ++m_runCount;
        }
        runs.back().text.append(QChar(ch));
        ++m_charCount;
        ++m_lineChars;
        // Checked after every character, so reading stops at the first character past a bound.
        if (m_lineChars > MaxRichTextLineChars || m_charCount > MaxRichTextChars || m_runCount > MaxRichTextRuns) {
            m_overBound = boundProblem();
            return;
        }
        // Not reached once a bound is crossed, but read then refuses the whole document anyway.
        m_endedWithBreak = false;
    }
}

void Reader::appendChar(char16_t ch)
{
    appendText(QString(QChar(ch)));
}

// Breaks outside the text destination, such as a \par in the font table, open no line.
void Reader::paragraphBreak()
{
    if (m_st.dest != Dest::Text)
        return;
    m_paragraphs.back().endStyle = currentStyle();
    m_paragraphs.emplace_back();
    m_lineChars = 0;
    m_endedWithBreak = true;
}

// Commits any entry still open, so run-together entries and a missed closing brace do not merge
// two fonts.
void Reader::beginFontEntry()
{
    commitFontEntry();
    m_entryOpen = true;
    m_entryHasNumber = false;
    m_entryNamed = false;
    m_entryNumber = 0;
    m_entry = FontEntry();
    m_entryBytes.clear();
}

// Decodes the collected name bytes with the entry's charset and \cpg, which are read before the
// name in a table entry.
void Reader::flushFontName()
{
    if (m_entryBytes.isEmpty())
        return;
    m_entry.name += decode(m_entryBytes, m_entry.charset, m_entry.codePage);
    m_entryBytes.clear();
}

void Reader::commitFontEntry()
{
    if (!m_entryOpen)
        return;
    flushFontName();
    m_entryOpen = false;
    // An entry without \fN cannot be selected, so it is dropped; a later entry with the same
    // number replaces an earlier one.
    if (!m_entryHasNumber)
        return;
    // Control characters are no part of a face name (and are not written back).
    m_entry.name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    m_entry.name = m_entry.name.trimmed();
    m_fonts[m_entryNumber] = m_entry;
}

RichText Reader::build(RtfReadWork *work)
{
    // Every paragraph ends in \par, the last one included; that last mark opens no new line.
    if (m_endedWithBreak && m_paragraphs.size() > 1 && m_paragraphs.back().runs.empty())
        m_paragraphs.pop_back();
    else
        m_paragraphs.back().endStyle = m_finalStyle.value_or(currentStyle());

    RichText text;
    // clear gives the first line its paragraph-mark style; each later line gets its style from
    // insertBlock's character format.
    text.clear(m_paragraphs.front().endStyle);
    // One edit block: outside one, every insertion lays out its whole paragraph again to place
    // the cursor, which is quadratic in the runs of a line. Nothing here is for undoing.
    QTextDocument &document = text.document();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    QMetaObject::Connection counting;
    // Every contentsChanged inside the block is counted; work can then show whether the insertions
    // really ran as one edit.
    if (work)
        counting = QObject::connect(&document, &QTextDocument::contentsChanged, [work] { ++work->documentEdits; });
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), m_paragraphs[i].endStyle.toFormat());
        for (const Run &run : m_paragraphs[i].runs)
            cursor.insertText(run.text, run.style.toFormat());
    }
    cursor.endEditBlock();
    // Disconnecting a default (never connected) connection does nothing, so this is correct with
    // or without work.
    QObject::disconnect(counting);
    document.setUndoRedoEnabled(true);
    return text;
}

} // namespace

// A Reader is built for each call, so no state carries over from one document to the next.
std::optional<RichText> readRtf(const QByteArray &rtf, QString *error, RtfReadWork *work)
{
    return Reader(rtf).read(error, work);
}

} // namespace velunor
