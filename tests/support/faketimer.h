#pragma once
// Timers on a hand-driven clock, so timelines of timer ticks can be checked to the millisecond.

#include "widgets/switchtimer.h"

#include <utility>
#include <vector>

namespace velunor::test {

class FakeClock;

class FakeTimer : public SwitchTimer {
public:
    FakeTimer(FakeClock &clock, int intervalMs);
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return m_enabled; }
    int interval() const override { return m_interval; }
    void setInterval(int intervalMs) override { m_interval = intervalMs; }

    long due() const { return m_due; }
    void fire() { tick(); }

private:
    FakeClock &m_clock;
    int m_interval;
    bool m_enabled = false;
    long m_due = 0;
};

class FakeClock {
public:
    long now() const { return m_now; }
    // Runs every tick due up to and including t, in time order, then sets the clock to t.
    void advanceTo(long t);
    void add(FakeTimer *timer) { m_timers.push_back(timer); }
    // When each timer ticked.
    std::vector<long> ticksOf(const FakeTimer *timer) const
    {
        std::vector<long> out;
        for (const auto &[t, which] : m_log)
            if (which == timer)
                out.push_back(t);
        return out;
    }

private:
    std::vector<std::pair<long, const FakeTimer *>> m_log;
    long m_now = 0;
    std::vector<FakeTimer *> m_timers;
};

inline FakeTimer::FakeTimer(FakeClock &clock, int intervalMs) : m_clock(clock), m_interval(intervalMs)
{
    clock.add(this);
}

inline void FakeTimer::setEnabled(bool enabled)
{
    if (enabled && !m_enabled)
        m_due = m_clock.now() + m_interval;
    m_enabled = enabled;
}

inline void FakeClock::advanceTo(long t)
{
    for (;;) {
        FakeTimer *next = nullptr;
        for (FakeTimer *timer : m_timers)
            if (timer->isEnabled() && timer->due() <= t && (!next || timer->due() < next->due()))
                next = timer;
        if (!next)
            break;
        m_now = next->due();
        m_log.emplace_back(m_now, next);
        next->fire();
        // A message-loop timer that stays on ticks again after another interval.
        if (next->isEnabled() && next->due() == m_now) {
            next->setEnabled(false);
            next->setEnabled(true);
        }
    }
    m_now = t;
}

} // namespace velunor::test
