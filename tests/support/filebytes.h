#pragma once
// Whole files in tests: what a file holds, and bytes written as a whole file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velunor::test {

// The bytes of path; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole of bytes written to path: a design, a table, a text a command reads.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace velunor::test
