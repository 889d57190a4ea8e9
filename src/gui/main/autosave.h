#pragma once
// Keeps a recovery copy of the window's design while it has unsaved changes. The first change
// after a copy starts the interval and the copy is written when it ends; a long job (making the
// raster, export, printing, the design check) has it written at once, as that is when a crash
// is likeliest. A design saved, or changed back to what was saved, has no copy; a clean close
// removes it too.

#include "document/recoverystore.h"

#include <QImage>
#include <QObject>
#include <functional>

class QTimer;

namespace velunor {

class EditHistory;
struct SealDocument;

class Autosave : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultIntervalMs = 30'000;

    struct Source {
        const SealDocument *document = nullptr;
        EditHistory *edits = nullptr;
        std::function<QImage()> raster;    // the final raster; null when there is none
        std::function<QString()> fileName; // the design's own file; empty for a new design
    };

    // An empty root keeps no copies (tests and tools that make windows of their own).
    Autosave(const QString &root, int intervalMs, Source source, QObject *parent = nullptr);
    ~Autosave() override;

    bool enabled() const { return m_store != nullptr; }
    // The copy on disk holds the design as it is now.
    bool upToDate() const { return m_store && m_store->hasCopy() && !m_dirty; }
    const RecoveryStore *store() const { return m_store.get(); }

    // The design's history changed: a copy is due after the interval, or is not needed any more.
    void designChanged();
    // Writes the copy now when the design has changes it does not hold yet.
    void saveNow();
    // Removes the copy and keeps no more (the window is closing).
    void stop();

signals:
    // The copy could not be written; message is ready to show.
    void failed(const QString &message);

private:
    std::unique_ptr<RecoveryStore> m_store;
    Source m_source;
    QTimer *m_timer = nullptr;
    bool m_dirty = false;
    QImage m_savedRaster; // what the raster file of the copy holds
};

// Where the program keeps its copies: "recovery" in the program's data folder of the user
// (~/.local/share/Velunor/Velunor/recovery on Linux, under XDG_DATA_HOME when that is set).
QString defaultRecoveryRoot();
// The interval, VELUNOR_AUTOSAVE_MS milliseconds when that is set (tests), else 30 s.
int autosaveIntervalMs();

} // namespace velunor
