#include "gui/main/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace velunor {

namespace {
const QString Key = QStringLiteral("recentFiles");

// Our own file in the user's config folder (~/.config/Velunor/recent.ini). Through QSettings'
// user scope, so that each test process, which moves that scope to a folder of its own, never
// touches the user's list or another test's.
QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velunor"), QStringLiteral("recent"));
}
} // namespace

QStringList RecentFiles::files() const
{
    const QSettings s = settings();
    return s.value(Key).toStringList().mid(0, MaxCount);
}

void RecentFiles::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list.mid(0, MaxCount));
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = files();
    list.removeAll(QFileInfo(path).absoluteFilePath());
    store(list);
}

void RecentFiles::store(const QStringList &list)
{
    QSettings s = settings();
    s.setValue(Key, list);
}

} // namespace velunor
