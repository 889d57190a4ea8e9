/*
 * Lookups over charsetTable that map list items to font character-set codes and back, give the
 * names shown in the boxes, and map each set to the code page used for its byte text.
 */
#include "text/charsets.h"

namespace velunor {

QStringList charsetNames()
{
    QStringList names;
    names.reserve(CharsetItemCount);
    for (const CharsetEntry &e : charsetTable)
        names << QString::fromUtf16(e.name);
    // The extra entry stands for any code the table lacks, giving CharsetItemCount names.
    names << QStringLiteral("Other");
    return names;
}

int charsetItem(int code)
{
    // Linear search returning the first match; a code missing from the table, e.g. 3, falls to
    // OtherCharsetItem (19).
    for (std::size_t i = 0; i < charsetTable.size(); ++i) {
        if (charsetTable[i].code == code)
            return int(i);
    }
    return OtherCharsetItem;
}

QString charsetName(int code)
{
    const int item = charsetItem(code);
    return item == OtherCharsetItem ? QStringLiteral("Other") : QString::fromUtf16(charsetTable[item].name);
}

std::optional<int> charsetCodeOfItem(int item)
{
    // Item 19 and negative indices both fail this check, so selecting Other yields no code.
    if (item < 0 || item >= int(charsetTable.size()))
        return std::nullopt;
    return charsetTable[item].code;
}

int codePageForCharset(int charset, int documentCodePage)
{
    // Keyed by character-set code, not list item; e.g. 204, Cyrillic(Russian) in charsetTable,
    // answers 1251.
    switch (charset) {
    case 77:
        return 10000; // Mac Roman
    case 128:
        return 932; // Shift-JIS
    case 129:
        return 949; // Wansung
    case 130:
        return 1361; // Johab
    case 134:
        return 936; // GBK
    case 136:
        return 950; // Big5
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 866; // the OEM code page of a Russian system
    // Reached by 0, 1, 2 and every code not listed above.
    default:
        return documentCodePage;
    }
}

} // namespace velunor
