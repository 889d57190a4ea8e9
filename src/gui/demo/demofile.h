#pragma once
// The demonstration file "demo": a byte stream of events, each a one-byte code and its payload.
//   0  pointer moved: X, Y as signed 32-bit little-endian integers (screen coordinates)
//   1, 2, 3  a character (code page 1251 byte) typed into Editor1, Editor2 or editorc
//   4  left click at the current pointer position
//   5  pause of two seconds
// Any other code carries no payload and is skipped on playback.

#include <QByteArray>
#include <QPoint>
#include <cstdint>

class QIODevice;

namespace velunor {

enum DemoCode : uint8_t {
    DemoMove = 0,
    DemoCharEditor1 = 1,
    DemoCharEditor2 = 2,
    DemoCharEditorc = 3,
    DemoClick = 4,
    DemoPause = 5,
};

struct DemoEvent {
    uint8_t code = DemoClick;
    QPoint point;   // DemoMove
    uint8_t ch = 0; // DemoCharEditor1..3

    bool operator==(const DemoEvent &) const = default;
};

QByteArray encodeDemoEvent(const DemoEvent &event);

enum class DemoReadStatus {
    Event,     // *event holds the next event (possibly one with an unknown code)
    End,       // the file ended cleanly between events
    Truncated, // the file ended inside an event
};

// Reads the next event from the device.
DemoReadStatus readDemoEvent(QIODevice &device, DemoEvent *event);

} // namespace velunor
