#include "widgets/debounce.h"

namespace velunor {

Debounce::Debounce(std::unique_ptr<SwitchTimer> timer1, std::unique_ptr<SwitchTimer> timer2,
                   std::function<void()> redraw)
    : m_timer1(std::move(timer1)), m_timer2(std::move(timer2)), m_redraw(std::move(redraw))
{
    m_timer1->setTickHandler([this] { timer1Tick(); });
    m_timer2->setTickHandler([this] { timer2Tick(); });
}

void Debounce::showr()
{
    m_timer1->setEnabled(true);
    m_timer2->setEnabled(false);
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
