#pragma once
// Reading and replacing whole files. A file is replaced only once its new content is
// completely on disk; whatever is not a regular file (a device, a folder, a pipe) is refused
// rather than replaced by one; failures carry the system's reason in Russian.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace velunor {

// Why path cannot be read as a file, as a message tail ("файл не найден", "это папка", "это не
// обычный файл"); empty for a regular file or a link to one. Asked before a file is opened:
// opening a named pipe would wait for a writer, a device would never end.
QString readableFileProblem(const QString &path);

// Why path cannot be replaced by a file ("это папка", "это не обычный файл"); empty when it is a
// regular file, a link to one, or nothing yet.
QString writableFileProblem(const QString &path);

// Writes bytes as the whole content of path. A symbolic link to a regular file is followed
// and the file it points to is replaced. On failure nothing on disk changes and *why holds the
// reason as a message tail without the file name ("на диске нет свободного места").
bool saveWholeFile(const QString &path, const QByteArray &bytes, QString *why);

// The same with the content produced by `write` into the new file (false from it fails the
// save; *why then says the data could not be written).
bool saveWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString *why);

// The user's message for a file that could not be written: "Не удалось записать файл «path»: why."
QString writeFailure(const QString &path, const QString &why);

// The user's message for a file that could not be read: "Не удалось прочитать файл «path»: why."
QString readFailure(const QString &path, const QString &why);

// Reads the whole of a regular file of at most maxBytes bytes.
bool readWholeFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *why);

} // namespace velunor
