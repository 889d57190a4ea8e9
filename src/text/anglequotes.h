#pragma once
// "Угловые кавычки": straight double quotes typed into an editor become « and » in turn. The
// walk starts outside a quotation and follows the angle quotes already in the text, so a
// straight quote after « closes the pair and one after » opens a new one.

#include <QTextDocument>

namespace velunor {

class RichText;

struct AngleQuoteResult {
    int replaced = 0;
    // Document position just after the last replaced quote; -1 when nothing was replaced.
    int caretAfter = -1;
};

// Replaces every '"' of the document in place; each replaced character keeps its own format.
// The replacements form one undo step.
AngleQuoteResult convertAngleQuotes(QTextDocument &document);
AngleQuoteResult convertAngleQuotes(RichText &text);

} // namespace velunor
