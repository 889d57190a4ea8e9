#pragma once
// The rich text of one seal editor (ring top lines, ring bottom lines or centre lines): one
// paragraph per line, every character with its own face, size, style, colour and character set.
// A value type: copies are deep, so a document can be copied and compared.

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>
#include <cstdint>
#include <memory>

namespace velunor {

// The attributes one character carries.
struct CharStyle {
    QString fontName = QStringLiteral("Arial");
    int charset = 1;         // font character-set code 0..255, 1 = the default set
    double pointSize = 15.0; // whole or half points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint32_t color = 0;    // 0x00BBGGRR; 0 while autoColor
    bool autoColor = true; // no colour chosen: the text takes the default (ink) colour

    bool operator==(const CharStyle &other) const = default;

    // The colour a glyph is drawn with: the chosen colour, 0 (= ink) when automatic.
    uint32_t glyphColor() const { return autoColor ? 0u : color; }

    QTextCharFormat toFormat() const;
    // Attributes of a format; what the format leaves unset comes from base.
    static CharStyle fromFormat(const QTextCharFormat &format, const CharStyle &base);
    static CharStyle fromFormat(const QTextCharFormat &format) { return fromFormat(format, CharStyle()); }
};

// One character of a line with its attributes.
struct RichChar : CharStyle {
    QChar ch;
};

class RichText {
public:
    // The character set lives in the character format under this property (int 0..255).
    static constexpr int CharsetProperty = QTextFormat::UserProperty + 1;

    RichText();
    RichText(const RichText &other);
    RichText &operator=(const RichText &other);
    RichText(RichText &&) noexcept = default;
    RichText &operator=(RichText &&) noexcept = default;
    ~RichText();

    QTextDocument &document() { return *m_doc; }
    const QTextDocument &document() const { return *m_doc; }

    // Plain text with '\n' between lines.
    QString plainText() const;
    void setPlainText(const QString &text);
    bool isEmpty() const;

    // Empties the text; the next typed character takes the given style.
    void clear(const CharStyle &style = CharStyle());

    // Appends text in one style at the end; '\n' starts a new line.
    void append(const QString &text, const CharStyle &style);

    // Lines are the paragraphs of the document; an empty text has one empty line.
    int lineCount() const;
    // The characters of line index (0 = first line); empty for an index out of range.
    QList<RichChar> lineChars(int index) const;
    QString lineText(int index) const;
    // The attributes of line index's paragraph mark: what an empty line holds and is typed in.
    CharStyle lineStyle(int index) const;

    // Same text and same attributes, character by character (how the formats are spelled
    // inside the document does not matter).
    bool operator==(const RichText &other) const;

    // The insertion font of a new editor.
    static QTextCharFormat defaultCharFormat();

    // Character-set accessors of a character format; a format without one has the default set 1.
    static int charset(const QTextCharFormat &format);
    static void setCharset(QTextCharFormat &format, int charset);

private:
    std::unique_ptr<QTextDocument> m_doc;
};

} // namespace velunor
