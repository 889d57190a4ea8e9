#pragma once
// Undo and redo of the whole design, as snapshots. The window reports the design after every
// change (record); reports with the same non-zero merge key in a row (the keys typed into one
// field) make one step, so a field edit is undone at once, not key by key.
//
// A step is a full copy of the design. Its pictures are shared with the neighbouring steps
// until one of them replaces a picture, so a step costs its texts and numbers plus the pictures
// it changed. Memory stays bounded: the oldest steps go when there are more than maxSteps, or
// when the pictures only they hold exceed pictureBudgetBytes.
//
// Where the user is (ViewState: the active ring editor, what the font controls show of the
// selection) is neither recorded nor restored: a report that changes only that is no step, and
// undo and redo keep it as it is. What a render wrote back (RenderResults) is no step either,
// but undo brings back the values of the restored design.
//
// The modified flag: the design differs from the state last saved or loaded (markSaved).
// Undoing back to that state clears it again.
//
// The seal raster of the page "Создание и редактирование" lives outside the design but its
// edits are steps of this same history, in the order they were made. Each state holds the
// raster as it was then, packed (PackedPicture) and shared with the neighbouring states until an
// edit replaces it; the packed rasters count against the same picture budget.
//
// Every step says what changed (StepInfo), for "Отменить: …" and for bringing the place forward.

#include "document/packedpicture.h"
#include "document/sealdocument.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>

namespace velunor {

// What a step changed: a short name for the menu ("поворот рисунка") and where the change was
// made (the object name of the field or view; empty when unknown).
struct StepInfo {
    QString name;
    QString where;
};

class DocumentHistory {
public:
    static constexpr int DefaultMaxSteps = 200;
    static constexpr int64_t DefaultPictureBudgetBytes = int64_t(256) << 20;

    explicit DocumentHistory(const SealDocument &start, int maxSteps = DefaultMaxSteps,
                             int64_t pictureBudgetBytes = DefaultPictureBudgetBytes);

    // Starts again from doc with no steps; doc counts as saved.
    void reset(const SealDocument &doc);

    // The design after a change. Adds a step, or merges into the last one when mergeKey is not
    // 0 and equals the previous report's. A report of an unchanged design does nothing.
    // Returns whether the history changed.
    bool record(const SealDocument &doc, uintptr_t mergeKey = 0, const StepInfo &step = {});
    // The seal raster changed (an edit, or a new one made): a step of its own. A null raster
    // stands for none. A raster identical to the current one is no step.
    bool recordRaster(const SealDocument &doc, const QImage &raster, const StepInfo &step);
    // The raster of the current state; null when there is none.
    QImage raster() const;
    // Tells the raster of one state from another's without unpacking it.
    const void *rasterKey() const { return m_current.raster.get(); }
    // The next report starts a new step whatever its key (the user left the field).
    void closeMerge() { m_mergeKey = 0; }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }

    // What the next undo (redo) takes back (brings again); empty when nothing or unknown.
    StepInfo undoStep() const { return canUndo() ? m_current.step : StepInfo{}; }
    StepInfo redoStep() const { return canRedo() ? m_redo.back().step : StepInfo{}; }

    // Put the previous (next) state into doc; false when there is none and doc is untouched.
    bool undo(SealDocument &doc);
    bool redo(SealDocument &doc);
    // Takes doc as the current state without a step: what showing a restored state changed.
    void absorb(const SealDocument &doc) { m_current.doc = doc; }

    bool isModified() const { return m_current.id != m_savedId; }
    // The current state is what the design file holds (saved or loaded).
    void markSaved();
    // No state is what a file holds (a design brought back from a recovery copy): every state
    // counts as modified until the next save.
    void markUnsaved() { m_savedId = 0; }

    // Bytes of the pictures held only by undo steps (what the budget limits).
    int64_t undoPictureBytes() const { return m_undoPictureBytes; }

private:
    struct State {
        SealDocument doc;
        uint64_t id = 0;
        int64_t ownPictureBytes = 0; // pictures not shared with the next newer state
        StepInfo step;               // the change that led to this state
        std::shared_ptr<const PackedPicture> raster;
    };
    static int64_t ownPictureBytes(const State &older, const SealDocument &newerDoc, const void *newerRaster);
    void pushUndo(State state);
    // Puts the current state into doc, keeping doc's view state.
    void show(SealDocument &doc);
    void trim();

    std::deque<State> m_undo;
    std::deque<State> m_redo;
    State m_current;
    int m_maxSteps;
    int64_t m_pictureBudget;
    int64_t m_undoPictureBytes = 0;
    uint64_t m_nextId = 1;
    uint64_t m_savedId = 0;
    uintptr_t m_mergeKey = 0;
};

} // namespace velunor
