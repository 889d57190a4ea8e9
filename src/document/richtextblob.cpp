#include "document/richtextblob.h"

#include "text/codepage1251.h"

namespace velunor {

// Stand-in until the RTF codec lands: plain text in an RTF envelope.
QByteArray richTextToBlob(const RichText &text)
{
    QByteArray out("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0\\fs30 ");
    for (char c : toCp1251(text.plainText())) {
        if (c == '\n')
            out += "\\par ";
        else if (c == '\\' || c == '{' || c == '}')
            out += '\\', out += c;
        else if (uint8_t(c) >= 0x80)
            out += "\\'" + QByteArray::number(uint8_t(c), 16);
        else
            out += c;
    }
    out += "}";
    return out;
}

std::optional<RichText> richTextFromBlob(const QByteArray &blob, QString *error)
{
    if (!blob.startsWith("{\\rtf")) {
        if (error)
            *error = QStringLiteral("нет заголовка RTF");
        return std::nullopt;
    }
    const qsizetype start = blob.indexOf("\\fs30 ");
    QByteArray bytes;
    for (qsizetype i = start < 0 ? blob.size() : start + 6; i + 1 < blob.size(); ++i) {
        if (blob[i] != '\\') {
            bytes += blob[i];
        } else if (blob.mid(i, 5) == "\\par ") {
            bytes += '\n';
            i += 4;
        } else if (blob[i + 1] == '\'') {
            bytes += char(blob.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
        } else {
            bytes += blob[++i];
        }
    }
    RichText text;
    text.setPlainText(fromCp1251(bytes));
    return text;
}

} // namespace velunor
