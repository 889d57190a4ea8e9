#pragma once
// The font character sets the user can pick in the "Кодировка" boxes, and the Windows code page
// that stores text of each set as bytes (rich text keeps non-Unicode text as code-page bytes).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace velunor {

// Font character-set codes that other code refers to by name.
inline constexpr int AnsiCharset = 0;
inline constexpr int DefaultCharset = 1;
inline constexpr int SymbolCharset = 2;
inline constexpr int RussianCharset = 204;

struct CharsetEntry {
    const char16_t *name;
    int code;
};

// Items 0..18 of the "Кодировка" boxes, in list order. Item 19 is "Other" and has no code.
inline constexpr std::array<CharsetEntry, 19> charsetTable{{
    {u"Default", 1},
    {u"ANSI", 0},
    {u"Symbol", 2},
    {u"Macintosh", 77},
    {u"Japanese", 128},
    {u"Korean(Wansung)", 129},
    {u"Korean(Johab)", 130},
    {u"Simplified Chinese", 134},
    {u"Traditional Chinese", 136},
    {u"Greek", 161},
    {u"Turkish", 162},
    {u"Vietnamese", 163},
    {u"Hebrew", 177},
    {u"Arabic", 178},
    {u"Baltic", 186},
    {u"Cyrillic(Russian)", 204},
    {u"Thai", 222},
    {u"Eruropean", 238},
    {u"OEM", 255},
}};

inline constexpr int OtherCharsetItem = 19;
inline constexpr int CharsetItemCount = 20;

// The 20 list entries, "Other" last.
QStringList charsetNames();

// List item showing a character set: the first item with that code, or OtherCharsetItem.
int charsetItem(int code);

// Name shown for a character set; "Other" for a code not in the table.
QString charsetName(int code);

// Code of list item 0..18; nothing for "Other" or an index out of range (choosing it changes nothing).
std::optional<int> charsetCodeOfItem(int item);

// Code page used for byte text in a font of the given character set. ANSI and Default use the
// document's code page (rich text from Russian systems labels Cyrillic fonts either way); a set with
// no code page of its own (Symbol, unknown codes) also answers documentCodePage, see isSymbolCharset.
int codePageForCharset(int charset, int documentCodePage);

// Symbol fonts store glyph indices, not text: byte b is kept as the character U+00bb.
inline bool isSymbolCharset(int charset)
{
    return charset == SymbolCharset;
}

} // namespace velunor
