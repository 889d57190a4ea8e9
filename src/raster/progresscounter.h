#pragma once
// Progress of a long pixel operation: counter × 100 div total, reported only when the whole
// percentage changes.

#include "render/preview.h"

#include <QString>

namespace velunor {

class ProgressCounter {
public:
    ProgressCounter(const ProgressCallback &callback, QString stage, long long total)
        : m_callback(callback), m_stage(std::move(stage)), m_total(total)
    {
    }
    void advance(long long by = 1)
    {
        m_count += by;
        if (!m_callback || m_total <= 0)
            return;
        const int percent = int(m_count * 100 / m_total);
        if (percent != m_last) {
            m_last = percent;
            m_callback(m_stage, percent);
        }
    }

    // From nothing again, for a second way through the same work.
    void restart()
    {
        m_count = 0;
        m_last = -1;
    }

private:
    const ProgressCallback &m_callback;
    QString m_stage;
    long long m_total;
    long long m_count = 0;
    int m_last = -1;
};

} // namespace velunor
