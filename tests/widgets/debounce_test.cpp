#include "faketimer.h"
#include "widgets/debounce.h"

#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velunor;
using velunor::test::FakeClock;
using velunor::test::FakeTimer;

namespace {

struct DebounceFixture : ::testing::Test {
    FakeClock clock;
    FakeTimer *timer1 = nullptr;
    FakeTimer *timer2 = nullptr;
    std::vector<long> redraws;
    std::unique_ptr<Debounce> debounce;

    void SetUp() override
    {
        auto t1 = std::make_unique<FakeTimer>(clock, Debounce::Timer1IntervalMs);
        auto t2 = std::make_unique<FakeTimer>(clock, Debounce::Timer2IntervalMs);
        timer1 = t1.get();
        timer2 = t2.get();
        debounce = std::make_unique<Debounce>(std::move(t1), std::move(t2), [this] { redraws.push_back(clock.now()); });
    }

    void changesAt(std::initializer_list<long> times)
    {
        for (long t : times) {
            clock.advanceTo(t);
            debounce->showr();
        }
    }
};

TEST_F(DebounceFixture, SingleChangeRedrawsOnceAfterBothIntervals)
{
    changesAt({0});
    EXPECT_TRUE(timer1->isEnabled());
    EXPECT_FALSE(timer2->isEnabled());
    clock.advanceTo(849);
    EXPECT_TRUE(redraws.empty());
    clock.advanceTo(5000);
    EXPECT_EQ(redraws, std::vector<long>{850});
    EXPECT_FALSE(timer1->isEnabled());
    EXPECT_FALSE(timer2->isEnabled());
}

TEST_F(DebounceFixture, BurstDoesNotPostponeTimer1ButALateChangeRestartsTheWait)
{
    // Ten changes 110 ms apart: the ones up to 550 do not restart Timer1; the one at 660
    // cancels Timer2 and starts Timer1 again; 770..990 fall into that countdown.
    changesAt({0, 110, 220, 330, 440, 550, 660, 770, 880, 990});
    clock.advanceTo(5000);
    EXPECT_EQ(clock.ticksOf(timer1), (std::vector<long>{600, 1260}));
    EXPECT_EQ(clock.ticksOf(timer2), std::vector<long>{1510}); // the one armed at 600 was cancelled
    EXPECT_EQ(redraws, std::vector<long>{1510});
}

TEST_F(DebounceFixture, ChangesEvery200MsAfterTheFirstTickNeverRedraw)
{
    for (long t = 0; t <= 3000; t += 200)
        changesAt({t});
    EXPECT_TRUE(redraws.empty());
    clock.advanceTo(10000);
    EXPECT_EQ(redraws, std::vector<long>{3000 + 850});
}

TEST_F(DebounceFixture, WaitsFollowHowLongDrawingTakes)
{
    struct Case {
        double drawMs;
        long redrawAfter;
    };
    // Within a frame: on the next turn of the event loop; slower: twice, then half the drawing's
    // time; never longer than the timers' own intervals.
    const Case cases[] = {{1, 0}, {15.9, 0}, {40, 80 + 20}, {200, 400 + 100}, {5000, 600 + 250}};
    long start = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drawMs);
        redraws.clear();
        debounce->paceTo(c.drawMs);
        start += 10000;
        changesAt({start});
        clock.advanceTo(start + 5000);
        EXPECT_EQ(redraws, std::vector<long>{start + c.redrawAfter});
    }
}

TEST_F(DebounceFixture, PacedTypingIsShownWhileItGoesOn)
{
    // A slow design (200 ms a drawing) and a key every 100 ms for three seconds: pictures come
    // every Timer1 + Timer2 (400 + 100 ms) during the typing, and one after its last key.
    debounce->paceTo(200);
    for (long t = 0; t <= 3000; t += 100)
        changesAt({t});
    clock.advanceTo(10000);
    ASSERT_GE(redraws.size(), 6u);
    EXPECT_LE(redraws.front(), 500);
    EXPECT_GE(redraws.back(), 3000) << "the last key is shown";
    for (size_t i = 1; i < redraws.size(); ++i)
        EXPECT_LE(redraws[i] - redraws[i - 1], 600);
}

TEST(QtSwitchTimer, NewIntervalWaitsForTheNextStart)
{
    QObject owner;
    QtSwitchTimer timer(QStringLiteral("T"), 10000, &owner);
    timer.setEnabled(true);
    timer.setInterval(0);
    EXPECT_GT(timer.timer()->remainingTime(), 5000) << "the countdown under way goes on";
    timer.setEnabled(false);
    timer.setEnabled(true);
    EXPECT_LE(timer.timer()->remainingTime(), 0);
}

TEST(QtSwitchTimer, EnablingARunningTimerDoesNotRestartIt)
{
    QObject owner;
    QtSwitchTimer timer(QStringLiteral("T"), 10000, &owner);
    timer.setEnabled(true);
    const int before = timer.timer()->remainingTime();
    QThread::msleep(30);
    timer.setEnabled(true);
    EXPECT_LT(timer.timer()->remainingTime(), before);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isEnabled());
}

} // namespace
