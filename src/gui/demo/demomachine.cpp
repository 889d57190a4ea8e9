#include "gui/demo/demomachine.h"

#include <QIODevice>

namespace velunor {

void DemoMachine::startRecording(QIODevice *file)
{
    if (m_recording || m_playing || !file)
        return;
    m_file = file;
    m_recording = true;
    m_timer3 = true;
}

void DemoMachine::startPlaying(QIODevice *file)
{
    if (m_recording || m_playing || !file)
        return;
    m_file = file;
    m_playing = true;
    m_timer3 = true;
}

void DemoMachine::stop()
{
    m_recording = false;
    m_playing = false;
    m_paused = false;
    m_timer3 = false;
    m_finished = true;
    m_file = nullptr;
}

void DemoMachine::append(const DemoEvent &event)
{
    const QByteArray bytes = encodeDemoEvent(event);
    if (m_file->write(bytes) != bytes.size()) {
        m_error = QStringLiteral("Ошибка записи файла demo: %1").arg(m_file->errorString());
        stop();
    }
}

void DemoMachine::timer4Expired()
{
    m_paused = false;
    m_timer4 = false;
}

void DemoMachine::characterTyped(int editor, uint8_t byte)
{
    if (!m_recording || editor < 1 || editor > 3 || byte < 10)
        return;
    DemoEvent e;
    e.code = uint8_t(DemoCharEditor1 + editor - 1);
    e.ch = byte;
    append(e);
}

void DemoMachine::tick(const DemoKeys &keys)
{
    if (!m_timer3)
        return;
    if (m_paused) {
        m_sink.movePointer(m_cursor);
        return;
    }
    if (m_recording) {
        m_prevCursor = m_cursor;
        m_cursor = m_sink.pointerPos();
        if (m_cursor != m_prevCursor) {
            DemoEvent e;
            e.code = DemoMove;
            e.point = m_cursor;
            append(e);
        }
        if (!m_recording)
            return;
        // A key held down is seen on every tick, as the recorder has always done.
        if (keys.esc) {
            m_sink.click(m_cursor);
            append(DemoEvent{DemoClick, {}, 0});
        } else if (keys.f3) {
            append(DemoEvent{DemoPause, {}, 0});
        } else if (keys.f2) {
            stop();
        }
        return;
    }
    if (m_playing)
        playOne();
}

void DemoMachine::playOne()
{
    DemoEvent e;
    const DemoReadStatus status = readDemoEvent(*m_file, &e);
    if (status == DemoReadStatus::Truncated) {
        m_error = QStringLiteral("Файл demo повреждён: он кончается посреди события (байт %1).").arg(m_file->pos());
        stop();
        return;
    }
    if (status == DemoReadStatus::Event) {
        switch (e.code) {
        case DemoMove:
            m_cursor = e.point;
            m_sink.movePointer(m_cursor);
            break;
        case DemoClick:
            m_sink.click(m_cursor);
            break;
        case DemoCharEditor1:
        case DemoCharEditor2:
        case DemoCharEditorc:
            m_sink.typeChar(e.code - DemoCharEditor1 + 1, e.ch);
            break;
        case DemoPause:
            m_timer4 = true;
            m_paused = true;
            break;
        default:
            break; // unknown codes carry nothing
        }
    }
    if (!m_playing)
        return;
    if (status == DemoReadStatus::End || m_file->atEnd() || m_stopRequested)
        stop();
}

} // namespace velunor
