#pragma once
// A full disk for the length of a scope: this process may write no file beyond `bytes`, and a
// write past it fails with the error a full disk gives (the signal it would raise is ignored).
// Only the soft limit is lowered, so it is restored on the way out, also for the superuser, for
// whom a read-only folder is no barrier. Linux only.

#include <csignal>
#include <sys/resource.h>

namespace velunor::test {

class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit cap = m_old;
        cap.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &cap) == 0;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeCap(const FileSizeCap &) = delete;
    FileSizeCap &operator=(const FileSizeCap &) = delete;

    bool active() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace velunor::test
