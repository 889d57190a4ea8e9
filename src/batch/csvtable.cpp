#include "batch/csvtable.h"

#include <QStringDecoder>

namespace velunor {

std::optional<CsvTable> readCsv(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError())
        return fail(QStringLiteral("таблица не в кодировке UTF-8"));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<QStringList> records;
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
        } else if (c == QLatin1Char(',')) {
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
            if (!(record.size() == 1 && record.first().isEmpty()))
                records << record;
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
    if (!(record.size() == 1 && record.first().isEmpty()))
        records << record;
    if (records.isEmpty())
        return fail(QStringLiteral("таблица пуста"));

    CsvTable table;
    table.header = records.takeFirst();
    for (QString &name : table.header)
        name = name.trimmed();
    for (int r = 0; r < records.size(); ++r) {
        if (records[r].size() != table.header.size())
            return fail(QStringLiteral("строка %1: %2 полей, а в заголовке %3")
                            .arg(r + 1)
                            .arg(records[r].size())
                            .arg(table.header.size()));
    }
    table.rows = records;
    return table;
}

} // namespace velunor
