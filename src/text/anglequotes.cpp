/*
 * Replaces straight double quotes with angle quotes in two passes: the first reads every block and
 * records where each quote sits and what it becomes, and the second applies all the replacements
 * through one cursor inside one edit block.
 */
#include "text/anglequotes.h"

#include "text/richtext.h"

#include <QTextBlock>
#include <QTextCursor>

namespace velunor {

namespace {
constexpr char16_t StraightQuote = u'"';
constexpr char16_t OpeningQuote = u'\u00AB';
constexpr char16_t ClosingQuote = u'\u00BB';
} // namespace

AngleQuoteResult convertAngleQuotes(QTextDocument &document)
{
    // Positions of the straight quotes and what each becomes, found before anything changes.
    QList<QPair<int, QChar>> changes;
    // Kept across block boundaries, so a quote opened in one paragraph is closed by the first
    // straight quote of a later one.
    bool inside = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text.at(i).unicode();
            if (ch == ClosingQuote) {
                inside = false;
            } else if (ch == OpeningQuote) {
                inside = true;
            } else if (ch == StraightQuote) {
                // Block position plus the index within the block gives the document position, e.g.
                // a"b"c yields « at 1 and » at 3; each replacement is one character, so positions
                // recorded later stay valid.
                changes.append({block.position() + int(i), QChar(inside ? ClosingQuote : OpeningQuote)});
                inside = !inside;
            }
        }
    }

    AngleQuoteResult result;
    // With nothing found, no edit block is opened, so no empty undo step is made and caretAfter
    // stays -1.
    if (changes.isEmpty())
        return result;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const auto &[position, replacement] : changes) {
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        // With the quote selected, charFormat() is the quote's own format.
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(QString(replacement), format);
        // Changes are recorded in document order, so the final pass leaves caretAfter just after
        // the last quote in the text.
        result.caretAfter = position + 1;
        ++result.replaced;
    }
    cursor.endEditBlock();
    return result;
}

AngleQuoteResult convertAngleQuotes(RichText &text)
{
    return convertAngleQuotes(text.document());
}

} // namespace velunor
