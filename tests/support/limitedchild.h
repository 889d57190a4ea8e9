#pragma once
// Runs a piece of a test in a child process, for limits that must not touch the test itself:
// a capped address space shows that a hostile design is handled within a memory budget (an
// allocation beyond it fails in the child instead of slowing the machine), a capped file size
// stands in for a full disk. Linux only; address-sanitizer builds reserve terabytes
// of address space up front and cannot run under a cap.

#include <QFile>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELUNOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELUNOR_ADDRESS_SANITIZER 1
#endif
#endif

namespace velunor::test {

constexpr bool addressSpaceCapWorks()
{
#ifdef VELUNOR_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

// Exit status of body() run in a child process: 0 when it returned true, 1 when false, -1 when
// the child died (a signal, an uncaught throw). The body may set limits of its own.
inline int runInChild(const std::function<bool()> &body)
{
    const pid_t child = fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            _exit(3);
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 1)
        return WEXITSTATUS(status);
    return -1;
}

// The same with the child's address space allowed to grow by at most extraBytes.
inline int runWithMemoryCap(long long extraBytes, const std::function<bool()> &body)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -2;
    const long long pages = statm.readAll().split(' ').value(0).toLongLong();
    const long long current = pages * sysconf(_SC_PAGESIZE);
    return runInChild([&] {
        const rlimit cap{rlim_t(current + extraBytes), rlim_t(current + extraBytes)};
        setrlimit(RLIMIT_AS, &cap);
        return body();
    });
}

} // namespace velunor::test
