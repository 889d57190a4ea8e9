#include "gui/main/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace velunor {

namespace {
const QString Key = QStringLiteral("recentFiles");

// Our own file under the standard config folder, so that tests (in Qt's test mode) never
// touch the user's list.
QString settingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("recent.ini"));
}
} // namespace

QStringList RecentFiles::files() const
{
    const QSettings s(settingsPath(), QSettings::IniFormat);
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
    QSettings s(settingsPath(), QSettings::IniFormat);
    s.setValue(Key, list);
}

} // namespace velunor
