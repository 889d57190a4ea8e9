#pragma once
// "Файл › Недавние": the last designs opened or saved, newest first, kept in the user's
// settings between runs.

#include <QString>
#include <QStringList>

namespace velunor {

class RecentFiles {
public:
    static constexpr int MaxCount = 8;

    // The list as stored; files that are gone stay listed (opening one says so).
    QStringList files() const;
    // Puts path first (once) and drops the oldest beyond MaxCount.
    void add(const QString &path);
    void remove(const QString &path);

private:
    void store(const QStringList &files);
};

} // namespace velunor
