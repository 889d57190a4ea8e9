/*
 * Wraps one owned QTextDocument as lines of styled characters: CharStyle converts to and from
 * QTextCharFormat, keeping the character set in a custom property, and lines are read back as
 * RichChar lists with unset attributes taken from the document's default font. Copies clone the
 * document and restore the first paragraph mark's format; equality works through the same
 * per-character reads.
 */
#include "text/richtext.h"

#include <QBrush>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>

namespace velunor {

QTextCharFormat CharStyle::toFormat() const
{
    QTextCharFormat f;
    f.setFontFamilies({fontName});
    f.setFontPointSize(pointSize);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontStrikeOut(strikeOut);
    if (!autoColor)
        f.setForeground(QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
    RichText::setCharset(f, charset);
    return f;
}

CharStyle CharStyle::fromFormat(const QTextCharFormat &format, const CharStyle &base)
{
    CharStyle s = base;
    // The FontFamilies list wins over the single FontFamily property; an empty list keeps base's
    // name.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            s.fontName = families.first();
    } else if (format.hasProperty(QTextFormat::FontFamily)) {
        s.fontName = format.stringProperty(QTextFormat::FontFamily);
    }
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        s.pointSize = format.fontPointSize();
    if (format.hasProperty(QTextFormat::FontWeight))
        s.bold = format.fontWeight() >= QFont::DemiBold;
    if (format.hasProperty(QTextFormat::FontItalic))
        s.italic = format.fontItalic();
    if (format.hasProperty(QTextFormat::FontUnderline) || format.hasProperty(QTextFormat::TextUnderlineStyle))
        s.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        s.strikeOut = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QBrush brush = format.foreground();
        // NoBrush reads as automatic colour, with color zeroed.
        if (brush.style() == Qt::NoBrush) {
            s.autoColor = true;
            s.color = 0;
        } else {
            const QColor c = brush.color().toRgb();
            s.autoColor = false;
            s.color = uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
        }
    }
    if (format.hasProperty(RichText::CharsetProperty))
        s.charset = RichText::charset(format);
    return s;
}

int RichText::charset(const QTextCharFormat &format)
{
    // A format without the property reads as 1, Default in charsetTable; values are masked to one
    // byte, e.g. 0x1CC reads as 204.
    if (!format.hasProperty(CharsetProperty))
        return 1;
    return format.intProperty(CharsetProperty) & 0xFF;
}

void RichText::setCharset(QTextCharFormat &format, int charset)
{
    format.setProperty(CharsetProperty, charset & 0xFF);
}

QTextCharFormat RichText::defaultCharFormat()
{
    return CharStyle().toFormat();
}

RichText::RichText() : m_doc(std::make_unique<QTextDocument>())
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(15);
    m_doc->setDefaultFont(font);
    // Gives the empty first paragraph mark the default style, so lineStyle(0) of a new text
    // reports it.
    QTextCursor(m_doc.get()).setBlockCharFormat(defaultCharFormat());
}

namespace {

// QTextDocument::clone() drops the format of the first paragraph mark once there is a second
// paragraph, and an empty first line would lose its font.
QTextDocument *cloneDocument(const QTextDocument &source)
{
    QTextDocument *copy = source.clone();
    QTextCursor(copy->begin()).setBlockCharFormat(source.begin().charFormat());
    return copy;
}

} // namespace

RichText::RichText(const RichText &other) : m_doc(cloneDocument(*other.m_doc))
{
}

RichText &RichText::operator=(const RichText &other)
{
    if (this != &other)
        m_doc.reset(cloneDocument(*other.m_doc));
    return *this;
}

RichText::~RichText() = default;

QString RichText::plainText() const
{
    // Block by block: the document's own plain text turns no-break spaces into spaces.
    QString text;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        // Separators go only between blocks: one empty block gives "", n blocks give n-1 newlines.
        if (b != m_doc->begin())
            text += QLatin1Char('\n');
        text += b.text();
    }
    return text;
}

void RichText::setPlainText(const QString &text)
{
    clear();
    append(text, CharStyle());
}

bool RichText::isEmpty() const
{
    return m_doc->isEmpty();
}

void RichText::clear(const CharStyle &style)
{
    m_doc->clear();
    QTextCursor(m_doc.get()).setBlockCharFormat(style.toFormat());
}

void RichText::append(const QString &text, const CharStyle &style)
{
    const QTextCharFormat format = style.toFormat();
    QTextCursor cursor(m_doc.get());
    cursor.movePosition(QTextCursor::End);
    // One edit block, so the cursor is not placed (and the line laid out) after every piece.
    cursor.beginEditBlock();
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const QString piece = text.mid(start, end < 0 ? -1 : end - start);
        // Empty pieces are skipped, so "a\n\nb" makes three lines with an empty middle one and no
        // empty fragment.
        if (!piece.isEmpty())
            cursor.insertText(piece, format);
        if (end < 0)
            break;
        // The new paragraph mark takes the style too, so an empty line still reports it through
        // lineStyle.
        cursor.insertBlock(QTextBlockFormat(), format);
        start = end + 1;
    }
    cursor.endEditBlock();
}

int RichText::lineCount() const
{
    // Counts blocks, so an empty document has one line and "a\n" has two.
    return m_doc->blockCount();
}

namespace {

// What a format that leaves an attribute unset means: the document's default font.
CharStyle baseStyle(const QTextDocument &doc)
{
    CharStyle base;
    // Attributes a fragment leaves unset fall back to the default font, which the constructor sets
    // to Arial 15 pt.
    base.fontName = doc.defaultFont().family();
    if (doc.defaultFont().pointSizeF() > 0)
        base.pointSize = doc.defaultFont().pointSizeF();
    return base;
}

} // namespace

QList<RichChar> RichText::lineChars(int index) const
{
    QList<RichChar> chars;
    const QTextBlock block = m_doc->findBlockByNumber(index);
    if (!block.isValid())
        return chars;
    const CharStyle base = baseStyle(*m_doc);
    chars.reserve(block.length());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        RichChar rc;
        // Only the CharStyle part of rc is replaced; ch is set per character below, and all
        // characters of a fragment share the style.
        static_cast<CharStyle &>(rc) = CharStyle::fromFormat(fragment.charFormat(), base);
        const QString text = fragment.text();
        // Iterates UTF-16 units, so a surrogate pair gives two RichChars.
        for (QChar ch : text) {
            rc.ch = ch;
            chars.append(rc);
        }
    }
    return chars;
}

QString RichText::lineText(int index) const
{
    const QTextBlock block = m_doc->findBlockByNumber(index);
    return block.isValid() ? block.text() : QString();
}

CharStyle RichText::lineStyle(int index) const
{
    const QTextBlock block = m_doc->findBlockByNumber(index);
    // An index out of range reads an empty format, which yields the document's base style.
    return CharStyle::fromFormat(block.isValid() ? block.charFormat() : QTextCharFormat(), baseStyle(*m_doc));
}

bool RichText::operator==(const RichText &other) const
{
    // Compares characters and their styles only, so differing fragment splits and the formats of
    // paragraph marks, empty lines included, do not affect the result.
    const int n = lineCount();
    if (n != other.lineCount())
        return false;
    for (int i = 0; i < n; ++i) {
        const QList<RichChar> a = lineChars(i);
        const QList<RichChar> b = other.lineChars(i);
        if (a.size() != b.size())
            return false;
        for (qsizetype k = 0; k < a.size(); ++k) {
            if (a[k].ch != b[k].ch || static_cast<const CharStyle &>(a[k]) != static_cast<const CharStyle &>(b[k]))
                return false;
        }
    }
    return true;
}

} // namespace velunor
