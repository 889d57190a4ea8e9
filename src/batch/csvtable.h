#pragma once
// A table read from CSV text: UTF-8 (a leading byte-order mark is skipped), comma-separated,
// fields in double quotes may hold commas, line breaks and doubled quotes. The first record is
// the header.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velunor {

struct CsvTable {
    QStringList header;
    QList<QStringList> rows;  // every row as long as the header
};

// Reads the table; on failure says why (with the line of the text) in *error.
std::optional<CsvTable> readCsv(const QByteArray &bytes, QString *error);

} // namespace velunor
