#include "widgets/debounce.h"

#include <algorithm>
#include <cmath>

namespace velunor {

Debounce::Debounce(std::unique_ptr<SwitchTimer> timer1, std::unique_ptr<SwitchTimer> timer2,
                   std::function<void()> redraw)
    : m_timer1(std::move(timer1)), m_timer2(std::move(timer2)), m_redraw(std::move(redraw)),
      m_longestTimer1Ms(m_timer1->interval()), m_longestTimer2Ms(m_timer2->interval())
{
    m_timer1->setTickHandler([this] { timer1Tick(); });
    m_timer2->setTickHandler([this] { timer2Tick(); });
}

void Debounce::showr()
{
    m_timer1->setEnabled(true);
    if (!m_paced)
        m_timer2->setEnabled(false);
}

void Debounce::paceTo(double lastRedrawMs)
{
    m_paced = true;
    if (lastRedrawMs < FrameMs) {
        m_timer1->setInterval(0);
        m_timer2->setInterval(0);
        return;
    }
    // Typing then shows every few keystrokes instead of one picture after the typing stops.
    m_timer1->setInterval(std::min(m_longestTimer1Ms, int(std::lround(2 * lastRedrawMs))));
    m_timer2->setInterval(std::min(m_longestTimer2Ms, int(std::lround(lastRedrawMs / 2))));
}

void Debounce::timer1Tick()
{
    m_timer1->setEnabled(false);
    m_timer2->setEnabled(true);
}

void Debounce::timer2Tick()
{
    m_timer2->setEnabled(false);
    if (m_redraw)
        m_redraw();
}

} // namespace velunor
