#pragma once
// Undo and redo of the design in the window. Every change report (showr), key, click and wheel
// turn records the design once the event that caused it is done (an unchanged design is no step); what is typed into
// one field, until the focus moves, is merged into one step. The window shows a restored state and then calls
// restored(), so that refreshing the controls is not a step of its own. Ctrl+Z and Ctrl+Y in the window's text fields
// and editors go to this history, never to the field's own.
//
// Each step is named after the field the key, click or wheel turn went to (stepOf); a change
// made another way names itself first (nameNextStep). Edits of the seal raster are steps of
// this history too (recordRaster).

#include "document/documenthistory.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;

namespace velunor {

class EditHistory : public QObject {
    Q_OBJECT
public:
    // window: the window whose fields' undo and redo keys this history takes.
    EditHistory(SealDocument &doc, QWidget *window);

    // A change of the design: recorded after the current event.
    void changed();
    // Records a pending change now (before undo, saving, asking to save).
    void flush();
    // The next change is this step, whatever had the focus (the tool bar's ink colour).
    void nameNextStep(const StepInfo &step);
    // A drag on the seal: every change between the two is one step, named step.
    void beginGesture(QWidget *source, const StepInfo &step = {});
    void endGesture();
    // The seal raster changed: one step, after any change of the design still pending.
    void recordRaster(const QImage &raster, const StepInfo &step);
    // Forgets all steps; the design as it is counts as saved.
    void reset();

    // Put the previous (next) state into the design; false when there is none.
    bool undo();
    bool redo();
    // The window has shown the restored state.
    void restored();
    // The step the last undo or redo took back or brought again.
    const StepInfo &lastRestored() const { return m_lastRestored; }

    void markSaved();
    void markUnsaved();
    const DocumentHistory &history() const { return m_history; }

signals:
    // Undo, redo or the modified flag may have changed.
    void stateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *ownControl(QWidget *widget) const;

    SealDocument &m_doc;
    DocumentHistory m_history;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_typingIn; // the field the last key went to; null after a click
    QPointer<QWidget> m_source;   // what the last key, click or wheel turn went to
                                  // in the window itself
    const QEvent *m_lastPress = nullptr;
    std::optional<StepInfo> m_named; // set by nameNextStep or a gesture
    bool m_namedOnce = false;
    StepInfo m_lastRestored;
    bool m_pending = false;
};

} // namespace velunor
