#pragma once
// Shared fixtures: a design with a distinctive value in every stored field, and a splitter
// that cuts a file image into its sections by reading the length fields, independently of the
// codec under test.

#include "document/sealdocument.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace velunor::test {

// Every stored field differs from a new seal's value; pictures come in each stored depth.
SealDocument distinctiveDocument();

// Little-endian readers and writers on a byte array at an offset.
uint32_t u32At(const QByteArray &b, qsizetype at);
double f64At(const QByteArray &b, qsizetype at);
void putU32(QByteArray &b, qsizetype at, uint32_t v);
QByteArray le32(uint32_t v);
QByteArray le64(double v);

struct FileSections {
    qsizetype outlineBytes = 0; // after the 4-byte count
    QList<qsizetype> blobStart; // offset of each blob's length field, 58 of them
    QList<QByteArray> blobs;    // 5 centre pictures, 50 underline pictures, 3 rich texts
    qsizetype textsStart = 0;
    QList<QByteArray> texts; // the 44 control texts, raw bytes
    qsizetype tailStart = 0;
    bool ok = false; // the lengths add up to the file size exactly
};
FileSections splitFile(const QByteArray &file);

} // namespace velunor::test
