#pragma once
// The demonstration recorder and player without any window: one step per Timer3 tick, pauses
// ended by Timer4. The desktop side (pointer, clicks, typing) goes through DemoInputSink, so the
// steps run the same against a real screen and in tests.

#include "gui/demo/demofile.h"

#include <QPoint>
#include <QString>
#include <functional>

class QIODevice;

namespace velunor {

class DemoInputSink {
public:
    virtual ~DemoInputSink() = default;
    virtual QPoint pointerPos() const = 0;
    virtual void movePointer(QPoint screenPos) = 0;
    // A left button press and release at the given screen position.
    virtual void click(QPoint screenPos) = 0;
    // A character typed into editor 1 (Editor1), 2 (Editor2) or 3 (editorc).
    virtual void typeChar(int editor, uint8_t byte) = 0;
};

// Keys the recorder watches: Esc gives a click, F3 a pause, F2 ends the recording. (F1 stays
// the user guide's key.)
struct DemoKeys {
    bool esc = false;
    bool f3 = false;
    bool f2 = false;
};

class DemoMachine {
public:
    static constexpr int Timer3IntervalMs = 80;
    static constexpr int Timer4IntervalMs = 2000;

    explicit DemoMachine(DemoInputSink &sink) : m_sink(sink) {}

    // The device stays owned by the caller and open while the machine uses it.
    void startRecording(QIODevice *file);
    void startPlaying(QIODevice *file);

    // One Timer3 tick; keys matter only while recording.
    void tick(const DemoKeys &keys = {});
    // Timer4 expired: the pause is over.
    void timer4Expired();
    // A character typed into editor 1..3 while recording; codes below 10 are not recorded.
    void characterTyped(int editor, uint8_t byte);
    // Esc released over the main window: playback stops after the current event.
    void escReleased() { m_stopRequested = true; }

    bool recording() const { return m_recording; }
    bool playing() const { return m_playing; }
    bool paused() const { return m_paused; }
    bool timer3Enabled() const { return m_timer3; }
    bool timer4Enabled() const { return m_timer4; }
    QPoint cursor() const { return m_cursor; }
    // Set when the machine stopped: the recording was finished (F2), the playback reached the
    // end, Esc stopped it, or the file failed.
    bool finished() const { return m_finished; }
    // Why the last run failed (write error, damaged file); empty otherwise.
    QString error() const { return m_error; }

private:
    void append(const DemoEvent &event);
    void playOne();
    void stop();

    DemoInputSink &m_sink;
    QIODevice *m_file = nullptr;
    bool m_recording = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_stopRequested = false;
    bool m_timer3 = false;
    bool m_timer4 = true; // on from start-up; its first expiry only clears the pause
    bool m_finished = false;
    QPoint m_cursor;
    QPoint m_prevCursor;
    QString m_error;
};

} // namespace velunor
