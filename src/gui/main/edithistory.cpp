#include "gui/main/edithistory.h"

#include "gui/main/stepnames.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

namespace velunor {

namespace {
// Keys typed into these edit one value; a key anywhere else (a shortcut, a check box's Space)
// is a step of its own.
bool takesTyping(const QWidget *w)
{
    if (const auto *box = qobject_cast<const QComboBox *>(w))
        return box->isEditable(); // its line edit takes the keys, and would take Ctrl+Z too
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

bool isUndoOrRedo(const QKeyEvent *key)
{
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}
} // namespace

EditHistory::EditHistory(SealDocument &doc, QWidget *window)
    : QObject(window), m_doc(doc), m_history(doc), m_window(window)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] {
        // The last keys in the old field still belong to its step.
        flush();
        m_history.closeMerge();
        m_typingIn = nullptr;
    });
}

void EditHistory::changed()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, &EditHistory::flush);
}

void EditHistory::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    const StepInfo step = m_named ? *m_named : stepOf(m_source);
    // A name given for one change goes with it, also when it changed nothing.
    if (m_namedOnce)
        m_named.reset();
    if (m_history.record(m_doc, reinterpret_cast<uintptr_t>(m_typingIn.data()), step))
        emit stateChanged();
}

void EditHistory::nameNextStep(const StepInfo &step)
{
    flush();
    m_named = step;
    m_namedOnce = true;
}

void EditHistory::beginGesture(QWidget *source, const StepInfo &step)
{
    flush();
    m_history.closeMerge();
    // Changes recorded under one source merge, as typing into one field does.
    m_typingIn = source;
    m_named = step;
    m_namedOnce = false;
}

void EditHistory::endGesture()
{
    flush();
    m_history.closeMerge();
    m_typingIn = nullptr;
    m_named.reset();
}

void EditHistory::recordRaster(const QImage &raster, const StepInfo &step)
{
    flush();
    m_history.closeMerge();
    if (m_history.recordRaster(m_doc, raster, step))
        emit stateChanged();
}

void EditHistory::reset()
{
    m_pending = false;
    m_named.reset();
    m_history.reset(m_doc);
    emit stateChanged();
}

bool EditHistory::undo()
{
    flush();
    m_lastRestored = m_history.undoStep();
    return m_history.undo(m_doc);
}

bool EditHistory::redo()
{
    flush();
    m_lastRestored = m_history.redoStep();
    return m_history.redo(m_doc);
}

void EditHistory::restored()
{
    m_pending = false;
    m_history.absorb(m_doc);
    m_typingIn = nullptr;
    emit stateChanged();
}

void EditHistory::markSaved()
{
    flush();
    m_history.markSaved();
    emit stateChanged();
}

void EditHistory::markUnsaved()
{
    flush();
    m_history.markUnsaved();
    emit stateChanged();
}

QWidget *EditHistory::ownControl(QWidget *widget) const
{
    // A step is named after a control of the window itself. A dialog's controls (a file dialog,
    // the stamping window) name nothing, and may already be on their way out when the step is
    // recorded: a dialog's last key is followed by its destruction, and that moves the focus.
    return widget && m_window && widget->window() == m_window ? widget : nullptr;
}

bool EditHistory::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // In the window's text fields and editors, undo and redo are the design's: the field's
        // own text history would change the design behind this one's back and drop its redo.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && m_window && w->window() == m_window && takesTyping(w) &&
            isUndoOrRedo(static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        break;
    }
    // Not every control reports its change (a shape button only redraws the thumbnail), so
    // every key, click and wheel turn is followed by a look at the design.
    case QEvent::KeyPress: {
        QWidget *focus = QApplication::focusWidget();
        m_typingIn = takesTyping(focus) ? focus : nullptr;
        m_source = ownControl(focus);
        changed();
        break;
    }
    case QEvent::Wheel:
        if (auto *w = qobject_cast<QWidget *>(watched); w && takesTyping(w))
            m_typingIn = w;
        if (auto *w = qobject_cast<QWidget *>(watched))
            m_source = ownControl(w);
        changed();
        break;
    case QEvent::MouseButtonPress:
        m_typingIn = nullptr;
        // The same press goes on to the parents of a widget that ignores it: the first one
        // it reached is what was clicked.
        if (event != m_lastPress)
            if (auto *w = qobject_cast<QWidget *>(watched))
                m_source = ownControl(w);
        m_lastPress = event;
        break;
    case QEvent::MouseButtonRelease:
        changed();
        break;
    default:
        break;
    }
    return false;
}

} // namespace velunor
