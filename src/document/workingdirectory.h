#pragma once
// The folder that holds this run's working files (the new-seal snapshot, the text transfer file,
// the undo pictures). A private folder inside the user's temporary directory, readable only by
// the owner and created afresh for every run, so two runs or two users never share files and no
// other account can plant or read them. Removed with everything in it when the object goes.

#include <QString>
#include <QTemporaryDir>

namespace velunor {

class WorkingDirectory {
public:
    WorkingDirectory();

    bool isValid() const { return m_dir.isValid(); }
    // The folder path, ending in a separator.
    QString path() const;
    QString filePath(const QString &name) const;

    static QString newSealFileName() { return QStringLiteral("velunornew"); }
    static QString textTransferFileName() { return QStringLiteral("velunortemp"); }
    static QString undoFileName(int n) { return QStringLiteral("velunorundo%1.bmp").arg(n); }

    // Deletes the snapshot, the text transfer file and undo pictures undoCount..1; a file that
    // is missing or cannot be deleted is skipped.
    void removeWorkingFiles(int undoCount) const;

private:
    QTemporaryDir m_dir;
};

} // namespace velunor
