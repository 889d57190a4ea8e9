#pragma once
// The demonstration recorder on the desktop: command-line arguments "rec" and "demo", Timer3
// and Timer4, the file "demo" in the current folder, the keys Esc, F3 and F2 and the typing in
// the three editors. The steps themselves are DemoMachine's.

#include "gui/demo/demomachine.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <memory>

class QTimer;
class QWidget;

namespace velunor {

class MainWindow;

// The real desktop: the pointer through QCursor, clicks and characters as synthesised events
// sent to the widget under the point and to the editors.
class DesktopInput : public DemoInputSink {
public:
    DesktopInput(QWidget *editor1, QWidget *editor2, QWidget *editorc);
    QPoint pointerPos() const override;
    void movePointer(QPoint screenPos) override;
    void click(QPoint screenPos) override;
    void typeChar(int editor, uint8_t byte) override;

private:
    QPointer<QWidget> m_editors[3];
};

class DemoController : public QObject {
    Q_OBJECT
public:
    // Acts on the window's three editors; sink replaces the desktop (tests).
    DemoController(MainWindow &window, DemoInputSink *sink = nullptr);
    ~DemoController() override;

    // FormShow: "rec" records into folder/demo, "demo" plays it; anything else does nothing.
    // False (after showing why) when the file cannot be opened.
    bool start(const QString &argument, const QString &folder);

    DemoMachine &machine() { return m_machine; }
    QTimer *timer3() const { return m_timer3; }
    QTimer *timer4() const { return m_timer4; }

    // One tick of each timer (connected to their timeouts).
    void Timer3Timer();
    void Timer4Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncTimers();

    MainWindow &m_window;
    std::unique_ptr<DesktopInput> m_desktop;
    DemoMachine m_machine;
    QFile m_file;
    QTimer *m_timer3;
    QTimer *m_timer4;
    QWidget *m_editors[3];
    DemoKeys m_keys;
    bool m_errorShown = false;
};

} // namespace velunor
