#include "gui/demo/democontroller.h"

#include "gui/centre/centretextpanel.h"
#include "gui/main/mainwindow.h"
#include "gui/strings/ringtextpanel.h"
#include "text/codepage1251.h"
#include "widgets/dialogs.h"
#include "widgets/sealtextedit.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace velunor {

DesktopInput::DesktopInput(QWidget *editor1, QWidget *editor2, QWidget *editorc) : m_editors{editor1, editor2, editorc}
{
}

QPoint DesktopInput::pointerPos() const
{
    return QCursor::pos();
}

void DesktopInput::movePointer(QPoint screenPos)
{
    // Platforms without pointer warping ignore this; clicks still land by position.
    QCursor::setPos(screenPos);
}

void DesktopInput::click(QPoint screenPos)
{
    QWidget *target = QApplication::widgetAt(screenPos);
    if (!target)
        return;
    QPointer<QWidget> guard(target);
    // A click of our own is not a spontaneous event, so Qt does not move the focus for it; do
    // what a real click does: focus the nearest widget that takes focus by clicking.
    for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->window()->activateWindow();
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    const QPointF local = target->mapFromGlobal(QPointF(screenPos));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(screenPos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The press may have closed or replaced the widget.
    if (!guard)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(screenPos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void DesktopInput::typeChar(int editor, uint8_t byte)
{
    if (editor < 1 || editor > 3 || !m_editors[editor - 1])
        return;
    QWidget *target = m_editors[editor - 1];
    // Line ends arrive as the Enter key, which is how the editor starts a new line.
    const bool enter = byte == 10 || byte == 13;
    const int key = enter ? Qt::Key_Return : 0;
    const QString text = enter ? QStringLiteral("\r") : QString(decodeCp1251(byte));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

DemoController::DemoController(MainWindow &window, DemoInputSink *sink)
    : QObject(&window), m_window(window),
      m_desktop(std::make_unique<DesktopInput>(window.ringTextPanel()->editor1(), window.ringTextPanel()->editor2(),
                                               window.centreTextPanel()->editorc())),
      m_machine(sink ? *sink : static_cast<DemoInputSink &>(*m_desktop)), m_timer3(new QTimer(this)),
      m_timer4(new QTimer(this)), m_editors{window.ringTextPanel()->editor1(), window.ringTextPanel()->editor2(),
                                            window.centreTextPanel()->editorc()}
{
    m_timer3->setObjectName(QStringLiteral("Timer3"));
    m_timer3->setInterval(DemoMachine::Timer3IntervalMs);
    m_timer4->setObjectName(QStringLiteral("Timer4"));
    m_timer4->setInterval(DemoMachine::Timer4IntervalMs);
    connect(m_timer3, &QTimer::timeout, this, &DemoController::Timer3Timer);
    connect(m_timer4, &QTimer::timeout, this, &DemoController::Timer4Timer);
    syncTimers();
    // The main window sees every key first: one application-wide filter watches the keys and
    // the typing into the three editors.
    qApp->installEventFilter(this);
}

DemoController::~DemoController()
{
    qApp->removeEventFilter(this);
}

bool DemoController::start(const QString &argument, const QString &folder)
{
    const bool rec = argument == u"rec";
    if (!rec && argument != u"demo")
        return false;
    m_file.setFileName(QDir(folder).filePath(QStringLiteral("demo")));
    // Recorded events go straight to the file, so a recording cut short by a crash keeps them.
    if (!m_file.open(rec ? QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered : QIODevice::ReadOnly)) {
        showError(&m_window,
                  QStringLiteral("Не удалось открыть файл %1: %2").arg(m_file.fileName(), m_file.errorString()));
        return false;
    }
    if (rec)
        m_machine.startRecording(&m_file);
    else
        m_machine.startPlaying(&m_file);
    syncTimers();
    return true;
}

void DemoController::syncTimers()
{
    if (m_machine.timer3Enabled() != m_timer3->isActive())
        m_machine.timer3Enabled() ? m_timer3->start() : m_timer3->stop();
    // Switching on a running Timer4 does not restart its countdown.
    if (m_machine.timer4Enabled() != m_timer4->isActive())
        m_machine.timer4Enabled() ? m_timer4->start() : m_timer4->stop();
    if (m_machine.finished() && m_file.isOpen())
        m_file.close();
    if (!m_machine.error().isEmpty() && !m_errorShown) {
        m_errorShown = true;
        showError(&m_window, m_machine.error());
    }
}

void DemoController::Timer3Timer()
{
    m_window.move(0, 0);
    m_machine.tick(m_keys);
    syncTimers();
}

void DemoController::Timer4Timer()
{
    m_machine.timer4Expired();
    syncTimers();
}

bool DemoController::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // A key event may pass several receivers (window, widget, parents); the held-key state
    // does not mind seeing it more than once.
    const bool down = type == QEvent::KeyPress;
    switch (key->key()) {
    case Qt::Key_Escape:
        if (!down && !key->isAutoRepeat() && m_machine.playing())
            m_machine.escReleased();
        m_keys.esc = down;
        break;
    case Qt::Key_F3:
        m_keys.f3 = down;
        break;
    case Qt::Key_F2:
        m_keys.f2 = down;
        break;
    default:
        break;
    }
    if (type == QEvent::KeyPress && m_machine.recording()) {
        for (int i = 0; i < 3; ++i) {
            if (watched != m_editors[i])
                continue;
            for (QChar ch : key->text())
                if (const auto byte = encodeCp1251(ch))
                    m_machine.characterTyped(i + 1, *byte);
            syncTimers();
        }
    }
    return false;
}

} // namespace velunor
