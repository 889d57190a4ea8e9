#include "text/codepage1251.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace velunor {

namespace {

// The whole code page decoded once; the codec comes from Qt's ICU-backed converters.
const std::array<char16_t, 256> &cp1251Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
        const QString text = decoder.isValid() ? decoder.decode(all) : QString();
        for (int i = 0; i < 256; ++i) {
            if (text.size() == 256)
                t[size_t(i)] = text.at(i).unicode();
            else
                t[size_t(i)] = i < 0x80 ? char16_t(i) : char16_t(0xFFFD);
        }
        return t;
    }();
    return table;
}

} // namespace

QChar decodeCp1251(uint8_t byte)
{
    return QChar(cp1251Table()[byte]);
}

std::optional<uint8_t> encodeCp1251(QChar ch)
{
    if (ch.unicode() < 0x80)
        return uint8_t(ch.unicode());
    if (ch == QChar::ReplacementCharacter)
        return std::nullopt;
    const auto &table = cp1251Table();
    for (size_t i = 0x80; i < table.size(); ++i) {
        if (table[i] == ch.unicode())
            return uint8_t(i);
    }
    return std::nullopt;
}

} // namespace velunor
