/*
 * Builds, on first use, a 256-entry byte-to-character table for code page 1251 and its reverse
 * map, then converts each character or byte with a plain table lookup. CodePage is consulted only
 * while the table is being built.
 */
#include "text/codepage1251.h"

#include "text/codepage.h"

#include <QHash>
#include <array>

namespace velunor {

namespace {

struct Cp1251Tables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char32_t, uint8_t> fromUnicode;

    Cp1251Tables()
    {
        // Starting from identity means bytes below 0x80, bytes the converter leaves undefined, and
        // every byte when no 1251 converter exists all map to the character of the same number.
        for (int b = 0; b < 256; ++b)
            toUnicode[size_t(b)] = char16_t(b);
        if (CodePage *cp = CodePage::get(1251)) {
            for (int b = 0x80; b < 256; ++b) {
                const char byte = char(b);
                // Each byte is decoded on its own; a result that is not exactly one character, or
                // is U+FFFD, keeps the identity entry.
                const QString ch = cp->decode(QByteArrayView(&byte, 1));
                if (ch.size() == 1 && ch[0] != QChar::ReplacementCharacter)
                    toUnicode[size_t(b)] = ch[0].unicode();
            }
        }
        // Inserting from 255 down lets the lowest byte win when two bytes share a character,
        // because a later insert overwrites an earlier one.
        for (int b = 255; b >= 0; --b)
            fromUnicode.insert(toUnicode[size_t(b)], uint8_t(b));
    }
};

const Cp1251Tables &tables()
{
    static const Cp1251Tables t;
    return t;
}

} // namespace

QByteArray toCp1251(const QString &text, qsizetype maxChars)
{
    const Cp1251Tables &t = tables();
    QByteArray out;
    // The limit counts output bytes, and each character, a joined surrogate pair included, gives
    // one byte; e.g. maxChars 3 on "абвг" yields three bytes.
    out.reserve(maxChars < 0 ? text.size() : qMin(text.size(), maxChars));
    for (qsizetype i = 0; i < text.size() && (maxChars < 0 || out.size() < maxChars); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Any code point absent from the reverse map becomes '?'.
        out.append(char(t.fromUnicode.value(c, uint8_t('?'))));
    }
    return out;
}

QString fromCp1251(const QByteArray &bytes)
{
    const Cp1251Tables &t = tables();
    // Sized to the byte count, since each byte yields exactly one UTF-16 unit.
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[uint8_t(bytes[i])]);
    return out;
}

} // namespace velunor
