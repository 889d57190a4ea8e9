#pragma once
// The rotation trail's random numbers must be drawn in the order of the walk; the plotting with
// them need not wait for the drawing. One thread draws a strip's numbers while another plots the
// strip before.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace velunor {

// Strips' worth of the trail's numbers, handed from the thread that draws them to the thread that
// plots with them, two strips at a time.
class NumberHandover {
public:
    // The buffer for strip s's numbers, once the strip before the one before is plotted.
    std::vector<int> &toFill(int s)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_plotted >= s - 1; });
        return m_slots[s % 2];
    }
    void filled(int s) { tell(m_filled, s + 1); }
    // Strip s's numbers once drawn; nothing when the drawing was given up.
    const std::vector<int> *toPlot(int s)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_filled > s || m_givenUp; });
        return m_filled > s ? &m_slots[s % 2] : nullptr;
    }
    void plotted(int s) { tell(m_plotted, s + 1); }
    void giveUp()
    {
        {
            std::lock_guard lock(m_mutex);
            m_givenUp = true;
        }
        m_changed.notify_all();
    }

private:
    void tell(int &count, int value)
    {
        {
            std::lock_guard lock(m_mutex);
            count = value;
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_slots[2];
    int m_filled = 0;
    int m_plotted = 0;
    bool m_givenUp = false;
};

// Runs draw(s, numbers) for s = 0 … strips − 1 in order on this thread, and plot(s, numbers) in
// order with each strip's numbers: on a second thread while the next strip is drawn when
// twoThreads, else here after each draw. When draw throws (a cancelled job's progress report),
// the plotting stops and the exception goes on once the second thread has ended.
template <typename Draw, typename Plot>
void drawThenPlot(int strips, bool twoThreads, const Draw &draw, const Plot &plot)
{
    if (!twoThreads) {
        std::vector<int> numbers;
        for (int s = 0; s < strips; ++s) {
            draw(s, numbers);
            plot(s, numbers);
        }
        return;
    }
    NumberHandover handover;
    std::thread plotter([&] {
        for (int s = 0; s < strips; ++s) {
            const std::vector<int> *numbers = handover.toPlot(s);
            if (!numbers)
                return;
            plot(s, *numbers);
            handover.plotted(s);
        }
    });
    try {
        for (int s = 0; s < strips; ++s) {
            draw(s, handover.toFill(s));
            handover.filled(s);
        }
    } catch (...) {
        handover.giveUp();
        plotter.join();
        throw;
    }
    plotter.join();
}

} // namespace velunor
