#include "document/documenthistory.h"

#include "document/viewstate.h"

#include <QSet>
#include <functional>

namespace velunor {

namespace {
void forEachPicture(const SealDocument &doc, const std::function<void(const QImage &)> &visit)
{
    for (const QImage &image : doc.underlineBitmaps)
        visit(image);
    for (const QImage &image : doc.pictureBitmaps)
        visit(image);
    visit(doc.framePicture);
    visit(doc.subPicture);
}

// Bytes of the pictures of older that newer does not share.
int64_t ownPictureBytes(const SealDocument &older, const SealDocument &newer)
{
    QSet<qint64> shared;
    forEachPicture(newer, [&shared](const QImage &image) { shared.insert(image.cacheKey()); });
    QSet<qint64> counted;
    int64_t bytes = 0;
    forEachPicture(older, [&](const QImage &image) {
        if (!image.isNull() && !shared.contains(image.cacheKey()) && !counted.contains(image.cacheKey())) {
            counted.insert(image.cacheKey());
            bytes += image.sizeInBytes();
        }
    });
    return bytes;
}
} // namespace

DocumentHistory::DocumentHistory(const SealDocument &start, int maxSteps, int64_t pictureBudgetBytes)
    : m_maxSteps(maxSteps < 1 ? 1 : maxSteps), m_pictureBudget(pictureBudgetBytes)
{
    reset(start);
}

int64_t DocumentHistory::ownPictureBytes(const State &older, const SealDocument &newerDoc, const void *newerRaster)
{
    int64_t bytes = velunor::ownPictureBytes(older.doc, newerDoc);
    if (older.raster && older.raster.get() != newerRaster)
        bytes += older.raster->bytes();
    return bytes;
}

void DocumentHistory::reset(const SealDocument &doc)
{
    m_undo.clear();
    m_redo.clear();
    m_undoPictureBytes = 0;
    // The raster is not part of the design: it stays as it is.
    m_current = {doc, m_nextId++, 0, {}, m_current.raster};
    m_savedId = m_current.id;
    m_mergeKey = 0;
}

bool DocumentHistory::record(const SealDocument &doc, uintptr_t mergeKey, const StepInfo &step)
{
    // Where the user is moves with the current state and is never a step of its own.
    const ViewState view = ViewState::of(doc);
    view.putInto(m_current.doc);
    // So does what a redraw worked out for the current design.
    const RenderResults results = RenderResults::of(doc);
    const RenderResults ownResults = RenderResults::of(m_current.doc);
    results.putInto(m_current.doc);
    if (doc == m_current.doc)
        return false;
    ownResults.putInto(m_current.doc);
    m_redo.clear();
    const bool merge = mergeKey != 0 && mergeKey == m_mergeKey && !m_undo.empty();
    m_mergeKey = mergeKey;
    if (merge) {
        // The step's "before" stays; its "after" is this report.
        State &before = m_undo.back();
        m_undoPictureBytes -= before.ownPictureBytes;
        view.putInto(before.doc);
        const RenderResults beforeResults = RenderResults::of(before.doc);
        results.putInto(before.doc);
        const bool typedBack = doc == before.doc;
        beforeResults.putInto(before.doc);
        if (typedBack) {
            // Typed back to what the field held: the step is gone.
            m_current = std::move(before);
            m_current.ownPictureBytes = 0;
            results.putInto(m_current.doc);
            m_undo.pop_back();
            return true;
        }
        auto raster = m_current.raster;
        before.ownPictureBytes = ownPictureBytes(before, doc, raster.get());
        m_undoPictureBytes += before.ownPictureBytes;
        m_current = {doc, m_nextId++, 0, step, std::move(raster)};
        trim();
        return true;
    }
    State previous = std::move(m_current);
    m_current = {doc, m_nextId++, 0, step, previous.raster};
    pushUndo(std::move(previous));
    return true;
}

bool DocumentHistory::recordRaster(const SealDocument &doc, const QImage &raster, const StepInfo &step)
{
    auto packed = raster.isNull() ? nullptr : std::make_shared<const PackedPicture>(raster);
    if (packed ? m_current.raster && *m_current.raster == *packed : !m_current.raster)
        return false;
    // The raster is not saved with the design: a picture edit alone leaves the modified flag
    // as it was. What the design holds besides (a render's results, where the user is) goes
    // with the step.
    SealDocument design = m_current.doc;
    ViewState::of(doc).putInto(design);
    RenderResults::of(doc).putInto(design);
    const uint64_t id = design == doc ? m_current.id : m_nextId++;
    m_redo.clear();
    m_mergeKey = 0;
    State previous = std::move(m_current);
    m_current = {doc, id, 0, step, std::move(packed)};
    pushUndo(std::move(previous));
    return true;
}

QImage DocumentHistory::raster() const
{
    return m_current.raster ? m_current.raster->unpack() : QImage();
}

void DocumentHistory::pushUndo(State state)
{
    state.ownPictureBytes = ownPictureBytes(state, m_current.doc, m_current.raster.get());
    m_undoPictureBytes += state.ownPictureBytes;
    m_undo.push_back(std::move(state));
    trim();
}

void DocumentHistory::trim()
{
    while (!m_undo.empty() && (int(m_undo.size()) > m_maxSteps || m_undoPictureBytes > m_pictureBudget)) {
        m_undoPictureBytes -= m_undo.front().ownPictureBytes;
        m_undo.pop_front();
    }
}

bool DocumentHistory::undo(SealDocument &doc)
{
    if (m_undo.empty())
        return false;
    State previous = std::move(m_undo.back());
    m_undo.pop_back();
    m_undoPictureBytes -= previous.ownPictureBytes;
    m_redo.push_back(std::move(m_current));
    m_current = std::move(previous);
    m_current.ownPictureBytes = 0;
    m_mergeKey = 0;
    show(doc);
    return true;
}

bool DocumentHistory::redo(SealDocument &doc)
{
    if (m_redo.empty())
        return false;
    State next = std::move(m_redo.back());
    m_redo.pop_back();
    State previous = std::move(m_current);
    m_current = std::move(next);
    // The redo stack only ever holds states that fitted the budget before.
    pushUndo(std::move(previous));
    m_mergeKey = 0;
    show(doc);
    return true;
}

void DocumentHistory::show(SealDocument &doc)
{
    // Undo changes the design, not where the user is (the editor the font controls act on).
    const ViewState view = ViewState::of(doc);
    view.putInto(m_current.doc);
    doc = m_current.doc;
}

void DocumentHistory::markSaved()
{
    m_savedId = m_current.id;
    m_mergeKey = 0;
}

} // namespace velunor
