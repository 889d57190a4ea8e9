#pragma once
// Recovery copies of designs that were changed and not saved, so that a crash loses no work.
//
// Every window keeps its copy in a folder of its own under the recovery root, "<root>/<id>/",
// and owns it through a lock file beside it, "<root>/<id>.lock". The lock is taken before the
// folder is made and let go only after the folder is gone, so a folder whose lock can be taken
// belongs to no live process: a crash left it behind. Several windows and several runs share the
// root and never touch each other's copies. A lock counts as stale only when its process has
// ended (or the machine restarted), never by its age: a window may stay open for days.
//
// A copy is the design file image, the final raster as a BMP file when there is one, and a short
// description (the design's own file, when the copy was made). Each file is replaced only once
// its new content is complete; the description goes last.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class QLockFile;

namespace velunor {

struct RecoveryCopy {
    QByteArray design; // the design file image
    QByteArray raster; // the final raster as a BMP file; empty when there is none
    QString fileName;  // the file the design was opened from or saved to; empty for a new design
    QDateTime written; // when the copy was made
};

class RecoveryStore {
public:
    // Nothing is made on disk before the first copy.
    explicit RecoveryStore(QString root);
    // Lets the lock go; a copy still in the folder is then a leftover for the next start.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    QString root() const { return m_root; }
    // This window's folder; empty while it has no copy.
    QString folder() const;
    bool hasCopy() const { return m_lock != nullptr; }

    // Writes the copy. With rasterChanged false the raster file of the last copy stays as it is
    // (a raster of 2800 × 2800 pixels is 15 MB). On failure *error says why (Russian, ready to
    // show) and no file of the copy is left half written.
    bool save(const RecoveryCopy &copy, bool rasterChanged, QString *error = nullptr);
    // Removes the copy, its folder and its lock: the design was saved or closed cleanly.
    void clear();

    static QString designFileName() { return QStringLiteral("design.v80"); }
    static QString rasterFileName() { return QStringLiteral("raster.bmp"); }
    static QString descriptionFileName() { return QStringLiteral("copy.json"); }

private:
    bool makeFolder(QString *error);

    QString m_root;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
};

// A copy left by a run that ended without removing it. Holds the folder's lock while it lives,
// so no other run offers it at the same time; when it goes without remove(), the copy stays for
// the next start.
class RecoveryLeftover {
public:
    RecoveryLeftover(QString folder, std::unique_ptr<QLockFile> lock);
    ~RecoveryLeftover();
    RecoveryLeftover(const RecoveryLeftover &) = delete;
    RecoveryLeftover &operator=(const RecoveryLeftover &) = delete;

    QString folder() const { return m_folder; }
    // From the description; a damaged description gives the design file's time and no name.
    QDateTime written() const { return m_written; }
    QString fileName() const { return m_fileName; }

    // The whole copy; false with the reason in *error when a part of it cannot be read.
    bool read(RecoveryCopy *copy, QString *error = nullptr) const;
    // Deletes the copy once the user has restored or discarded it.
    bool remove(QString *error = nullptr);

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QDateTime m_written;
    QString m_fileName;
};

// The leftovers under root, newest first, each locked for this run. Folders of ended runs that
// hold no design (the run had nothing unsaved) are removed on the way.
std::vector<std::unique_ptr<RecoveryLeftover>> takeRecoveryLeftovers(const QString &root);

} // namespace velunor
