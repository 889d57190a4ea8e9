#pragma once
// A table read from CSV text as spreadsheet programs save it: UTF-8 (a leading byte-order mark
// is skipped), UTF-16 with its byte-order mark, or else code page 1251; fields separated by
// commas, semicolons or tabs (whichever the header row uses); fields in double quotes may hold
// separators, line breaks and doubled quotes. The first record is the header.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velunor {

struct CsvTable {
    QStringList header;
    QList<QStringList> rows; // every row as long as the header
    QList<int> rowLines;     // the line of the text each row starts on (from 1), for messages
};

// Reads the table; on failure says why (with the line of the text) in *error.
std::optional<CsvTable> readCsv(const QByteArray &bytes, QString *error);

} // namespace velunor
