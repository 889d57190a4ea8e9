#pragma once
// Collects changes of the design and redraws the seal view. Two chained timers: a change
// switches Timer1 on (without restarting it) and Timer2 off; Timer1's tick hands over to Timer2;
// Timer2's tick redraws. So the first redraw of a burst comes Timer1 + Timer2 after its first
// change, unless a change falls into Timer2's wait, which starts the whole wait again.
// The waits follow how long drawing takes (paceTo): a design drawn within a frame is redrawn on
// the next turn of the event loop after a change; a slower one waits a little longer than a
// drawing takes, at most the intervals the timers were made with, and then a change in Timer2's
// wait no longer starts it again: steady typing is shown every few keys, not only after it.

#include "widgets/switchtimer.h"

#include <functional>
#include <memory>

namespace velunor {

class Debounce {
public:
    static constexpr int Timer1IntervalMs = 600;
    static constexpr int Timer2IntervalMs = 250;

    // redraw runs on Timer2's tick; the caller decides whether the preview is shown.
    Debounce(std::unique_ptr<SwitchTimer> timer1, std::unique_ptr<SwitchTimer> timer2, std::function<void()> redraw);

    // Report a change that affects the picture.
    void showr();

    // A redraw within this is shown on the next turn of the event loop.
    static constexpr double FrameMs = 16;
    // Sets the waits for the next changes from the time the last redraw took.
    void paceTo(double lastRedrawMs);

    SwitchTimer &timer1() { return *m_timer1; }
    SwitchTimer &timer2() { return *m_timer2; }

private:
    void timer1Tick();
    void timer2Tick();

    std::unique_ptr<SwitchTimer> m_timer1;
    std::unique_ptr<SwitchTimer> m_timer2;
    std::function<void()> m_redraw;
    int m_longestTimer1Ms;
    int m_longestTimer2Ms;
    bool m_paced = false;
};

} // namespace velunor
