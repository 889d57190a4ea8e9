#pragma once
// The folder that holds this run's working files (the new-seal snapshot, the text transfer file,
// the undo pictures). A private folder inside the user's temporary directory, readable only by
// the owner and created afresh for every run, so two runs or two users never share files and no
// other account can plant or read them. Removed with everything in it when the object goes.
//
// A run that was killed cannot remove its folder, so each folder holds the id of the process
// that owns it, and the next run removes this user's folders whose process is gone. The same
// start-up also removes this user's word-processor documents older than a day.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace velunor {

class WorkingDirectory {
public:
    WorkingDirectory();

    bool isValid() const { return m_dir && m_dir->isValid(); }
    // Why the folder or its owner file could not be made (Russian); empty when all is well.
    QString error() const { return m_error; }
    // The folder path, ending in a separator.
    QString path() const;
    QString filePath(const QString &name) const;

    static QString newSealFileName() { return QStringLiteral("velunornew"); }
    static QString textTransferFileName() { return QStringLiteral("velunortemp"); }
    static QString undoFileName(int n) { return QStringLiteral("velunorundo%1.bmp").arg(n); }
    static QString ownerFileName() { return QStringLiteral("velunor.pid"); }

    // Deletes the snapshot, the text transfer file and undo pictures undoCount..1; a file that
    // is missing or cannot be deleted is skipped.
    void removeWorkingFiles(int undoCount) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
};

// The folder for temporary files: the system's temporary folder, or when that is missing or
// not writable (TMPDIR naming a folder that is gone) the user's cache folder.
QString temporaryRoot();

// Removes this user's working folders ("velunor-XXXXXX") in root whose owning process has
// ended; folders without an owner file are left alone. Returns how many were removed.
int removeStaleWorkingFolders(const QString &root);

// Removes this user's "velunorseal-*.docx" in folder last changed more than maxAgeSeconds ago
// (the word processor that opened a newer one may still hold it). Returns how many.
int removeOldWordDocuments(const QString &folder, qint64 maxAgeSeconds = 24 * 3600);

} // namespace velunor
