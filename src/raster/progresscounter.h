#pragma once
// Progress of a long pixel operation: counter × 100 div total, reported only when the whole
// percentage changes.

#include "render/preview.h"

#include <QString>
#include <algorithm>
#include <cstdint>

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

// Progress of work split in parts (splitWork): the calling thread's part tells it, as if every
// part went at its pace; finish() makes it whole.
class PartProgress {
public:
    PartProgress(ProgressCounter &counter, long long total, int count, int parts)
        : m_counter(counter), m_total(total), m_items(std::max(1, int(int64_t(count) / parts)))
    {
    }
    void done(int items)
    {
        m_done += items;
        tell(std::min(m_total, m_total * m_done / m_items));
    }
    void finish() { tell(m_total); }

private:
    void tell(long long told)
    {
        m_counter.advance(told - m_told);
        m_told = told;
    }

    ProgressCounter &m_counter;
    long long m_total;
    long long m_items;
    long long m_done = 0;
    long long m_told = 0;
};

} // namespace velunor
