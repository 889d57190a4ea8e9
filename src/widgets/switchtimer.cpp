#include "widgets/switchtimer.h"

#include <QTimer>

namespace velunor {

QtSwitchTimer::QtSwitchTimer(const QString &name, int intervalMs, QObject *owner)
    : m_timer(new QTimer(owner)), m_interval(intervalMs)
{
    m_timer->setObjectName(name);
    m_timer->setInterval(intervalMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { tick(); });
}

void QtSwitchTimer::setEnabled(bool enabled)
{
    // QTimer::start() restarts a running timer; a switch timer must not.
    if (enabled && !m_timer->isActive())
        m_timer->start(m_interval);
    else if (!enabled)
        m_timer->stop();
}

bool QtSwitchTimer::isEnabled() const
{
    return m_timer->isActive();
}

int QtSwitchTimer::interval() const
{
    return m_interval;
}

void QtSwitchTimer::setInterval(int intervalMs)
{
    // QTimer::setInterval would restart a countdown under way; the new interval waits for the
    // next start instead.
    m_interval = intervalMs;
}

} // namespace velunor
