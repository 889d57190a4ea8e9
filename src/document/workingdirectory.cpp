#include "document/workingdirectory.h"

#include <QDir>
#include <QFile>

namespace velunor {

WorkingDirectory::WorkingDirectory()
    : m_dir(QDir::tempPath() + QStringLiteral("/velunor-XXXXXX"))
{
    // QTemporaryDir creates the folder with owner-only permissions (mkdtemp).
}

QString WorkingDirectory::path() const
{
    return m_dir.path() + QLatin1Char('/');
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
    for (int n = undoCount; n >= 1; --n)
        QFile::remove(filePath(undoFileName(n)));
}

} // namespace velunor
