#pragma once
// Zip archives in memory through libzip: the container of word-processor documents.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace velunor {

struct ZipEntry {
    QString name; // path inside the archive, '/'-separated
    QByteArray data;
    bool compress = true;
};

// The archive holding the entries in the given order; empty with *error set on failure.
QByteArray writeZipArchive(const std::vector<ZipEntry> &entries, QString *error = nullptr);

// Every entry of an archive, in archive order; nothing (with *error set) when the bytes are not
// a readable zip archive. Entries larger than maxEntryBytes are refused, so a damaged or hostile
// archive cannot make us allocate without bound.
std::optional<std::vector<ZipEntry>> readZipArchive(const QByteArray &archive, QString *error = nullptr,
                                                    qint64 maxEntryBytes = 256 * 1024 * 1024);

} // namespace velunor
