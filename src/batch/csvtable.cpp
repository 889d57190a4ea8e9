#include "batch/csvtable.h"

#include "text/codepage1251.h"

#include <QStringDecoder>

namespace velunor {

namespace {

// UTF-8 when the bytes are valid UTF-8, UTF-16 after its byte-order mark (a spreadsheet's
// "Unicode text"), else the Cyrillic code page 1251 that Russian spreadsheet programs save CSV in.
QString decodeTable(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(utf16(bytes.mid(2)));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return fromCp1251(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The separator the header row uses most, outside quotes: comma, semicolon (spreadsheets in
// locales with a decimal comma) or tab; a comma when the header has none.
QChar fieldSeparator(const QString &text)
{
    int comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        else if (c == QLatin1Char(','))
            ++comma;
        else if (c == QLatin1Char(';'))
            ++semicolon;
        else if (c == QLatin1Char('\t'))
            ++tab;
    }
    if (semicolon > comma && semicolon >= tab)
        return QLatin1Char(';');
    if (tab > comma && tab > semicolon)
        return QLatin1Char('\t');
    return QLatin1Char(',');
}

} // namespace

std::optional<CsvTable> readCsv(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString text = decodeTable(bytes);
    const QChar separator = fieldSeparator(text);

    QList<QStringList> records;
    QList<int> recordLines;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (fieldStarted && !field.isEmpty())
                return fail(QStringLiteral("строка %1 таблицы: кавычка внутри поля без кавычек").arg(line));
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            record << field;
            field.clear();
            fieldStarted = false;
            // Blank lines are skipped.
            if (!(record.size() == 1 && record.first().isEmpty())) {
                records << record;
                recordLines << recordLine;
            }
            record.clear();
            ++line;
            recordLine = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        return fail(QStringLiteral("строка %1 таблицы: кавычка не закрыта").arg(recordLine));
    record << field;
    if (!(record.size() == 1 && record.first().isEmpty())) {
        records << record;
        recordLines << recordLine;
    }
    if (records.isEmpty())
        return fail(QStringLiteral("таблица пуста"));

    CsvTable table;
    table.header = records.takeFirst();
    recordLines.removeFirst();
    for (QString &name : table.header)
        name = name.trimmed();
    for (int r = 0; r < records.size(); ++r) {
        if (records[r].size() != table.header.size())
            return fail(QStringLiteral("строка %1 таблицы: полей %2, а в заголовке %3")
                            .arg(recordLines[r])
                            .arg(records[r].size())
                            .arg(table.header.size()));
    }
    table.rows = std::move(records);
    table.rowLines = std::move(recordLines);
    return table;
}

} // namespace velunor
