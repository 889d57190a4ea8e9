#include "tools/screenshots/driving.h"

#include "widgets/sealtextedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QThread>

namespace velunor::drive {

void click(MainWindow &window, const char *name)
{
    if (auto *b = child<QAbstractButton>(window, name))
        b->click();
}

void type(QWidget *widget, const QString &text)
{
    for (QChar ch : text) {
        const bool enter = ch == QLatin1Char('\n');
        const int key = enter ? Qt::Key_Return : 0;
        const QString sent = enter ? QStringLiteral("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, sent);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, sent);
        QApplication::sendEvent(widget, &release);
    }
}

void enter(SealTextEdit *editor)
{
    editor->setFocus(Qt::MouseFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(editor, &in);
}

void select(SealTextEdit *editor, int start, int end)
{
    QTextCursor c(editor->document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

void chooseFace(QComboBox *box, const QString &face)
{
    const int i = box->findText(face);
    if (i < 0)
        return;
    box->setCurrentIndex(i);
    emit box->textActivated(face);
}

void mouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const QPointF local(at);
    QMouseEvent e(type, local, widget->mapToGlobal(local), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

} // namespace velunor::drive
