#include "gui/main/designfolder.h"

#include "gui/main/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velunor {

QString designFolder()
{
    for (const QString &path : RecentFiles().files()) {
        const QFileInfo design(path);
        if (design.absoluteDir().exists())
            return design.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

} // namespace velunor
