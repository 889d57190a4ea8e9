#pragma once
// Undo and redo of the design in the window. Every change report (showr), key, click and wheel
// turn records the design once the event that caused it is done (an unchanged design is no step); what is typed into
// one field, until the focus moves, is merged into one step. The window shows a restored state and then calls
// restored(), so that refreshing the controls is not a step of its own. Ctrl+Z and Ctrl+Y in the window's text fields
// and editors go to this history, never to the field's own.

#include "document/documenthistory.h"

#include <QObject>
#include <QPointer>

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
    // A drag on the seal: every change between the two is one step.
    void beginGesture(QWidget *source);
    void endGesture();
    // Forgets all steps; the design as it is counts as saved.
    void reset();

    // Put the previous (next) state into the design; false when there is none.
    bool undo();
    bool redo();
    // The window has shown the restored state.
    void restored();

    void markSaved();
    const DocumentHistory &history() const { return m_history; }

signals:
    // Undo, redo or the modified flag may have changed.
    void stateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SealDocument &m_doc;
    DocumentHistory m_history;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_typingIn; // the field the last key went to; null after a click
    bool m_pending = false;
};

} // namespace velunor
