#include "gui/demo/demofile.h"
#include "gui/demo/demomachine.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

using namespace velunor;

namespace {

// Records what the machine asks of the desktop, in order.
struct FakeDesktop : DemoInputSink {
    QPoint pointer;
    std::vector<QString> log;
    QPoint pointerPos() const override { return pointer; }
    void movePointer(QPoint p) override { log.push_back(QStringLiteral("move %1,%2").arg(p.x()).arg(p.y())); }
    void click(QPoint p) override { log.push_back(QStringLiteral("click %1,%2").arg(p.x()).arg(p.y())); }
    void typeChar(int editor, uint8_t byte) override
    {
        log.push_back(QStringLiteral("type %1 %2").arg(editor).arg(byte));
    }
};

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Plays the bytes to the end (bounded) and returns the machine's calls.
std::vector<QString> play(const QByteArray &file, DemoMachine **out = nullptr, int maxTicks = 1000)
{
    static FakeDesktop desktop;
    desktop.log.clear();
    static QByteArray data;
    data = file;
    static QBuffer buffer;
    buffer.close();
    buffer.setBuffer(&data);
    buffer.open(QIODevice::ReadOnly);
    static std::unique_ptr<DemoMachine> machine;
    machine = std::make_unique<DemoMachine>(desktop);
    machine->startPlaying(&buffer);
    for (int i = 0; i < maxTicks && machine->timer3Enabled(); ++i) {
        machine->tick();
        if (machine->paused())
            machine->timer4Expired();
    }
    if (out)
        *out = machine.get();
    return desktop.log;
}

} // namespace

TEST(DemoFile, EventsRoundTripInTheirByteLayout)
{
    const std::vector<DemoEvent> events = {
        {DemoMove, QPoint(100, -3), 0},
        {DemoCharEditor1, {}, 0xC0},
        {DemoCharEditor2, {}, 'b'},
        {DemoCharEditorc, {}, 0xFF},
        {DemoClick, {}, 0},
        {DemoPause, {}, 0},
        {DemoMove, QPoint(-2147483647 - 1, 2147483647), 0},
    };
    QByteArray file;
    for (const DemoEvent &e : events)
        file += encodeDemoEvent(e);
    EXPECT_EQ(file.left(9), bytesOf({0, 100, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(file.mid(9, 8), bytesOf({1, 0xC0, 2, 'b', 3, 0xFF, 4, 5}));
    EXPECT_EQ(file.size(), 9 + 8 + 9);

    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    for (const DemoEvent &e : events) {
        DemoEvent back;
        ASSERT_EQ(readDemoEvent(buffer, &back), DemoReadStatus::Event);
        EXPECT_EQ(back, e);
    }
    DemoEvent none;
    EXPECT_EQ(readDemoEvent(buffer, &none), DemoReadStatus::End);
}

TEST(DemoMachine, RecordingWritesMovesClicksPausesAndTyping)
{
    FakeDesktop desktop;
    QByteArray data;
    QBuffer file(&data);
    file.open(QIODevice::WriteOnly);
    DemoMachine m(desktop);
    m.startRecording(&file);
    ASSERT_TRUE(m.timer3Enabled());

    desktop.pointer = QPoint(0, 0);
    m.tick(); // no move from the start position
    desktop.pointer = QPoint(10, 20);
    m.tick();
    m.tick(); // standing still
    m.characterTyped(2, 0xC0);
    m.characterTyped(2, 0xE1);
    m.characterTyped(1, 8);       // backspace is not recorded
    m.characterTyped(3, 9);       // nor tab
    m.tick({true, false, false}); // Esc: click here
    m.tick({false, true, false}); // F3 held over two ticks: two pauses
    m.tick({false, true, false});
    m.tick({false, false, true}); // F2 ends
    EXPECT_FALSE(m.recording());
    EXPECT_FALSE(m.timer3Enabled());
    m.tick();
    m.characterTyped(1, 'x'); // after the end nothing more is written

    QByteArray expected = encodeDemoEvent({DemoMove, QPoint(10, 20), 0});
    expected += bytesOf({2, 0xC0, 2, 0xE1, 4, 5, 5});
    EXPECT_EQ(data, expected);
    EXPECT_EQ(desktop.log, std::vector<QString>{QStringLiteral("click 10,20")});
}

TEST(DemoMachine, ARecordingPlaysBackTheSameEventsInOrder)
{
    FakeDesktop recorder;
    QByteArray data;
    QBuffer file(&data);
    file.open(QIODevice::WriteOnly);
    DemoMachine rec(recorder);
    rec.startRecording(&file);
    recorder.pointer = QPoint(5, 6);
    rec.tick();
    rec.characterTyped(1, 'A');
    rec.tick({true, false, false});
    recorder.pointer = QPoint(300, 400);
    rec.tick();
    rec.characterTyped(3, 0xE9);
    rec.tick({false, false, true});

    const std::vector<QString> expected = {
        QStringLiteral("move 5,6"),     QStringLiteral("type 1 65"),  QStringLiteral("click 5,6"),
        QStringLiteral("move 300,400"), QStringLiteral("type 3 233"),
    };
    EXPECT_EQ(play(data), expected);
}

TEST(DemoMachine, PausesHoldThePointerUntilTimer4)
{
    FakeDesktop desktop;
    QByteArray data = encodeDemoEvent({DemoMove, QPoint(7, 8), 0}) + bytesOf({5, 4});
    QBuffer file(&data);
    file.open(QIODevice::ReadOnly);
    DemoMachine m(desktop);
    m.timer4Expired(); // the start-up expiry
    m.startPlaying(&file);
    m.tick();
    m.tick();
    EXPECT_TRUE(m.paused());
    EXPECT_TRUE(m.timer4Enabled());
    m.tick();
    m.tick();
    m.timer4Expired();
    EXPECT_FALSE(m.paused());
    m.tick();
    EXPECT_EQ(desktop.log, (std::vector<QString>{QStringLiteral("move 7,8"), QStringLiteral("move 7,8"),
                                                 QStringLiteral("move 7,8"), QStringLiteral("click 7,8")}));
    EXPECT_TRUE(m.finished());
    EXPECT_TRUE(m.error().isEmpty());
}

TEST(DemoMachine, EscStopsPlaybackAfterTheCurrentEvent)
{
    FakeDesktop desktop;
    QByteArray data = bytesOf({4, 4, 4});
    QBuffer file(&data);
    file.open(QIODevice::ReadOnly);
    DemoMachine m(desktop);
    m.startPlaying(&file);
    m.tick();
    m.escReleased();
    m.tick();
    EXPECT_FALSE(m.timer3Enabled());
    m.tick();
    EXPECT_EQ(desktop.log.size(), 2u);
}

TEST(DemoMachine, DamagedFilesEndPlaybackWithAClearError)
{
    struct Case {
        const char *what;
        QByteArray file;
        size_t calls;
        bool error;
    };
    const Case cases[] = {
        {"empty", QByteArray(), 0, false},
        {"point cut short", bytesOf({0, 100, 0, 0, 0}), 0, true},
        {"character missing", bytesOf({4, 2}), 1, true},
        {"unknown codes are skipped without payload", bytesOf({7, 4, 200, 0xFF, 4}), 2, false},
    };
    for (const Case &c : cases) {
        DemoMachine *m = nullptr;
        const auto calls = play(c.file, &m);
        EXPECT_EQ(calls.size(), c.calls) << c.what;
        EXPECT_TRUE(m->finished()) << c.what;
        EXPECT_FALSE(m->timer3Enabled()) << c.what;
        EXPECT_EQ(!m->error().isEmpty(), c.error) << c.what;
    }
}

TEST(DemoMachine, AFailedWriteStopsTheRecordingWithTheReason)
{
    FakeDesktop desktop;
    QBuffer file; // never opened for writing
    DemoMachine m(desktop);
    m.startRecording(&file);
    desktop.pointer = QPoint(1, 1);
    m.tick();
    EXPECT_FALSE(m.recording());
    EXPECT_FALSE(m.timer3Enabled());
    EXPECT_FALSE(m.error().isEmpty());
}
