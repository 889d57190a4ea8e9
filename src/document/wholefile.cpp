/*
 * Reads and replaces whole files and turns each failure into a Russian message tail. saveWholeFile
 * checks the path's kind, writes through QSaveFile, flushes, then commits, and sends every failure
 * through failureReason, which prefers a disk-full text, then Qt's own text, then the system's
 * text. readWholeFile checks the path's kind and size before opening, then reads at most one byte
 * past the limit. writeFailure and readFailure wrap such a tail with the file name for the user.
 */
#include "document/wholefile.h"

#include "document/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace velunor {

namespace {

// Qt's own text is often empty after a failed commit (closing the file clears it), so the
// reason comes from the system call that failed, or from the free space left.
QString failureReason(int error, const QString &folder, qint64 needed, const QString &qtText)
{
    // Free space is asked only when no system error was recorded. With needed 0, as after a failed
    // open, the disk-full text can never be chosen, because no non-negative free count is below 0.
    if (error == 0) {
        const QStorageInfo storage(folder);
        // A negative free count is ignored rather than being read as a full disk.
        if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
            return diskFullText();
        if (!qtText.isEmpty() && qtText != QLatin1String("Unknown error"))
            return qtText;
    }
    // This is reached both with a real error code and when neither free space nor Qt's text
    // explains the failure.
    return systemErrorText(error);
}

QString kindProblem(const QFileInfo &info)
{
    return info.isDir() ? QStringLiteral("это папка") : QStringLiteral("это не обычный файл");
}

} // namespace

QString readableFileProblem(const QString &path)
{
    const QFileInfo info(path); // follows symbolic links
    if (!info.exists())
        return QStringLiteral("файл не найден");
    // A link to a regular file passes, since QFileInfo follows the link.
    return info.isFile() ? QString() : kindProblem(info);
}

QString writableFileProblem(const QString &path)
{
    const QFileInfo info(path);
    // A path that does not exist yet is fine: the save creates it.
    return !info.exists() || info.isFile() ? QString() : kindProblem(info);
}

bool saveWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString *why)
{
    auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (const QString problem = writableFileProblem(path); !problem.isEmpty())
        return fail(problem);
    const QFileInfo info(path);

    // QSaveFile writes into a temporary file and puts it in place only on commit(), so any failure
    // before that leaves the old file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(failureReason(lastSystemError(), info.absolutePath(), 0, file.errorString()));
    // Cleared so that an error seen after write() belongs to writing or flushing, not to an
    // earlier call.
    clearSystemError();
    const bool produced = write(file);
    // Flushing here, not inside commit(), keeps the system's reason for a failed write.
    if (!produced || !file.flush()) {
        // The error, size and text are all taken before cancelWriting() discards the temporary
        // file.
        const int error = lastSystemError();
        const qint64 needed = file.size();
        const QString qtText = file.errorString();
        file.cancelWriting();
        // The writer gave up with no system error behind it, so the data itself is blamed.
        if (!produced && error == 0)
            return fail(QStringLiteral("данные не удалось подготовить к записи"));
        // The +1 makes even an empty write ask for a byte. With 4096 bytes written and 4000 free,
        // the disk-full text is chosen.
        return fail(failureReason(error, info.absolutePath(), needed + 1, qtText));
    }
    clearSystemError();
    if (!file.commit())
        return fail(failureReason(lastSystemError(), info.absolutePath(), file.size() + 1, file.errorString()));
    return true;
}

bool saveWholeFile(const QString &path, const QByteArray &bytes, QString *why)
{
    // Counts as produced only if every byte was accepted.
    return saveWholeFile(
        path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); }, why);
}

QString writeFailure(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось записать файл «%1»: %2.").arg(QDir::toNativeSeparators(path), why);
}

QString readFailure(const QString &path, const QString &why)
{
    return QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(QDir::toNativeSeparators(path), why);
}

bool readWholeFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *why)
{
    auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (const QString problem = readableFileProblem(path); !problem.isEmpty())
        return fail(problem);
    const QFileInfo info(path);
    // Checked before opening, so an oversized file is refused without being read at all.
    if (info.size() > maxBytes)
        return fail(QStringLiteral("файл занимает %1 байт, больше допустимых %2").arg(info.size()).arg(maxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(systemErrorText(lastSystemError()));
    // The size is checked again on the open file: it may have grown in between.
    const QByteArray data = file.read(maxBytes + 1);
    // Reading maxBytes + 1 lets growth show. With maxBytes 10, a file grown to 15 bytes yields 11
    // bytes and is refused.
    if (data.size() > maxBytes)
        return fail(QStringLiteral("файл больше допустимых %1 байт").arg(maxBytes));
    if (file.error() != QFileDevice::NoError)
        return fail(systemErrorText(lastSystemError()));
    *bytes = data;
    return true;
}

} // namespace velunor
