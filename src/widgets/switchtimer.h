#pragma once
// A message-loop timer that is switched on and off: switching on a timer that is off starts
// its interval now; switching on a running timer changes nothing (its countdown goes on);
// switching it off cancels a pending tick. The tick handler usually switches the timer off.

#include <QObject>
#include <functional>

class QTimer;

namespace velunor {

class SwitchTimer {
public:
    virtual ~SwitchTimer() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual int interval() const = 0;
    // Takes effect the next time the timer is switched on.
    virtual void setInterval(int intervalMs) = 0;

    void setTickHandler(std::function<void()> handler) { m_onTick = std::move(handler); }

protected:
    void tick()
    {
        if (m_onTick)
            m_onTick();
    }

private:
    std::function<void()> m_onTick;
};

// The real timer, on the GUI thread's event loop.
class QtSwitchTimer : public SwitchTimer {
public:
    QtSwitchTimer(const QString &name, int intervalMs, QObject *owner);
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    int interval() const override;
    void setInterval(int intervalMs) override;
    QTimer *timer() const { return m_timer; }

private:
    QTimer *m_timer;
    int m_interval;
};

} // namespace velunor
