#pragma once
// Rich Text Format of the seal editors, as a Windows rich-edit control saves and loads it: the
// design file keeps each editor's text as a complete RTF document.
//
// Character sets: text in a font of a national character set is stored as bytes of that set's
// code page (see codePageForCharset); a character the code page lacks is stored as \uN. Fonts of
// the Symbol set (2) hold glyph codes, not text: byte b reads as the character U+00bb, and the
// private-use form U+F0bb that some writers use reads the same way, so such a character always
// ends up as U+00bb in a RichText and is written back as the byte bb.

#include "text/richtext.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace velunor {

// Code page of the documents this program writes (Russian systems).
inline constexpr int RtfDocumentCodePage = 1251;

// Lines a text may have: far more than a seal shows (50 ring lines, a short centre block), few
// enough that a document of nothing but line breaks cannot fill memory.
inline constexpr int MaxRichTextLines = 10000;
// Characters of one line and of one whole text, and changes of format in a text: a microtext
// rim round a seal of a metre holds under 2000 letters, fifty full rings about 2500 a text, and
// even a word in bold in every line makes a few hundred changes of format.
// Drawing, checking and exporting take time in proportion to these, so a text beyond them is
// refused where it is read, before any of that work.
inline constexpr int MaxRichTextLineChars = 2000;
inline constexpr int MaxRichTextChars = 10000;
inline constexpr int MaxRichTextRuns = 4000;

// A whole RTF document: font table (every face and character set used), colour table, then one
// \par-terminated paragraph per line.
QByteArray writeRtf(const RichText &text, int documentCodePage = RtfDocumentCodePage);

// What reading a document cost in edits of the text document. Each edit finished on its own
// costs time in proportion to the text already there, so a line of many runs inserted one edit
// at a time took quadratic time.
struct RtfReadWork {
    int64_t documentEdits = 0;
};

// Reads a whole RTF document. Unknown control words and destinations are skipped and a document
// cut off before its last closing brace is read as far as it goes; input that is not RTF at all,
// that nests groups deeper than any real document, that has more than MaxRichTextLines lines or
// exceeds the other bounds above gives nothing and a message in *error.
std::optional<RichText> readRtf(const QByteArray &rtf, QString *error = nullptr, RtfReadWork *work = nullptr);

// Why a text typed or filled in elsewhere is beyond the bounds above, in the words readRtf uses
// ("Слишком длинный текст в строке 3: 2500 знаков, больше допустимых 2000"); empty when within.
QString richTextBoundProblem(const RichText &text);

} // namespace velunor
