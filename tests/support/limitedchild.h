#pragma once
// Runs a piece of a test in a child process with its address space capped, so a test can show
// that a hostile design is handled within a memory budget: an allocation beyond it fails in the
// child instead of slowing the machine. Linux only; address-sanitizer builds reserve terabytes
// of address space up front and cannot run under a cap.

#include <QFile>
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

// Exit status of body() run in a child whose address space may grow by at most extraBytes:
// 0 when it returned true, 1 when false, -1 when the child died (a signal, an uncaught throw).
inline int runWithMemoryCap(long long extraBytes, const std::function<bool()> &body)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -2;
    const long long pages = statm.readAll().split(' ').value(0).toLongLong();
    const long long current = pages * sysconf(_SC_PAGESIZE);
    const pid_t child = fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        const rlimit cap{rlim_t(current + extraBytes), rlim_t(current + extraBytes)};
        setrlimit(RLIMIT_AS, &cap);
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

} // namespace velunor::test
