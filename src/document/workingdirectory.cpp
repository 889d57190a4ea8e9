/*
 * Finds a usable temporary root, clears this user's leftovers there, and makes a fresh private
 * folder for the run. Leftover folders are recognised by name pattern, owner id and a pid file
 * whose process is no longer running. Old .docx files are recognised by name pattern, owner id and
 * age. The constructor runs both clean-ups, then creates the folder with QTemporaryDir and writes
 * the pid file into it. Later working files are addressed by name inside that folder.
 */
#include "document/workingdirectory.h"

#include "document/platform.h"
#include "document/wholefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace velunor {

namespace {

// The six X's are filled in by QTemporaryDir, and they match the six '?' searched for by
// removeStaleWorkingFolders.
const QString FolderPattern = QStringLiteral("velunor-XXXXXX");

bool usableFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

bool ownedByUser(const QFileInfo &info)
{
    // Only files whose owner id equals currentUserId() are ever removed.
    return info.ownerId() == currentUserId();
}

} // namespace

QString temporaryRoot()
{
    // Tried in this order; the first existing, writable folder wins.
    const QString candidates[] = {
        QDir::tempPath(),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
    };
    for (const QString &folder : candidates) {
        if (usableFolder(folder))
            return QDir::cleanPath(folder);
    }
    // The cache folder may simply not exist yet.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache) && usableFolder(cache))
        return QDir::cleanPath(cache);
    // Returned even if unusable, so that QTemporaryDir fails and reports its own reason.
    return QDir::cleanPath(QDir::tempPath());
}

int removeStaleWorkingFolders(const QString &root)
{
    int removed = 0;
    const QFileInfoList folders =
        QDir(root).entryInfoList({QStringLiteral("velunor-??????")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        // Links are skipped so that a removal never follows one out of root.
        if (folder.isSymLink() || !ownedByUser(folder))
            continue;
        QFile owner(QDir(folder.filePath()).filePath(WorkingDirectory::ownerFileName()));
        if (!owner.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        // At most 32 bytes are read. A file that does not hold a number leaves the folder alone.
        const qint64 pid = owner.read(32).trimmed().toLongLong(&ok);
        owner.close();
        if (!ok || processIsRunning(pid))
            continue;
        if (QDir(folder.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

int removeOldWordDocuments(const QString &folder, qint64 maxAgeSeconds)
{
    int removed = 0;
    // Compared in UTC so that local time shifts do not change which files are old.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-maxAgeSeconds);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("velunorseal-*.docx")}, QDir::Files);
    for (const QFileInfo &file : files) {
        if (file.isSymLink() || !ownedByUser(file) || file.lastModified().toUTC() >= before)
            continue;
        if (QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

WorkingDirectory::WorkingDirectory()
{
    const QString root = temporaryRoot();
    // Cleaned before this run's folder exists, so the new folder is never among those looked at.
    removeStaleWorkingFolders(root);
    removeOldWordDocuments(root);
    // QTemporaryDir creates the folder with owner-only permissions (mkdtemp).
    m_dir = std::make_unique<QTemporaryDir>(QDir(root).filePath(FolderPattern));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("Не удалось создать рабочую папку в «%1»: %2.")
                      .arg(QDir::toNativeSeparators(root), m_dir->errorString());
        return;
    }
    // Without it a later run cannot tell that this folder is left over; the work goes on.
    QString why;
    // A failure here sets m_error but keeps the folder, so isValid() stays true while error() is
    // non-empty.
    if (!saveWholeFile(m_dir->filePath(ownerFileName()), QByteArray::number(QCoreApplication::applicationPid()) + '\n',
                       &why))
        m_error = writeFailure(m_dir->filePath(ownerFileName()), why);
}

QString WorkingDirectory::path() const
{
    // The trailing '/' lets filePath append a bare name.
    return m_dir->path() + QLatin1Char('/');
}

QString WorkingDirectory::filePath(const QString &name) const
{
    return path() + name;
}

void WorkingDirectory::removeWorkingFiles(int undoCount) const
{
    if (!isValid())
        return;
    QFile::remove(filePath(newSealFileName()));
    QFile::remove(filePath(textTransferFileName()));
    // Counts down from undoCount to 1; with undoCount 0, no undo picture is touched.
    for (int n = undoCount; n >= 1; --n)
        QFile::remove(filePath(undoFileName(n)));
}

} // namespace velunor
