#pragma once
// Driving the main window as a user would, for the screenshot tool: clicks, keys, the focus.

#include <QEvent>
#include <QPoint>
#include <QString>

class QComboBox;
class QWidget;

namespace velunor {

class MainWindow;
class SealTextEdit;

namespace drive {

// The window's child of that objectName (null when there is none).
template <class T> T *child(MainWindow &window, const char *name);

void click(MainWindow &window, const char *name);
// Keys as the keyboard sends them; '\n' is the Enter key.
void type(QWidget *widget, const QString &text);
// The user clicks into an editor: it gets the focus and becomes the one the controls serve.
void enter(SealTextEdit *editor);
void select(SealTextEdit *editor, int start, int end);
// A face picked from the drop-down list of a font box.
void chooseFace(QComboBox *box, const QString &face);
void mouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button);
// Lets the window repaint and any debounced work run.
void settle(int ms = 300);

} // namespace drive
} // namespace velunor

#include "gui/main/mainwindow.h"

template <class T> T *velunor::drive::child(MainWindow &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}
