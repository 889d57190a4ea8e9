#include "document/platform.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velunor {

int lastSystemError()
{
    return errno;
}

void clearSystemError()
{
    errno = 0;
}

QString diskFullText()
{
    return systemErrorText(ENOSPC);
}

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("на диске нет свободного места");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
#endif
    case EFBIG:
        return QStringLiteral("файл слишком велик для этого диска");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENOENT:
        return QStringLiteral("папка не существует");
    case ENOTDIR:
        return QStringLiteral("часть пути — не папка");
    case EISDIR:
        return QStringLiteral("это папка");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case 0:
        return QStringLiteral("причина неизвестна");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

bool processIsRunning(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // Signal 0 only checks: EPERM still means the process is there.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

void keepFreedBuffersForReuse()
{
#if defined(__GLIBC__)
    // Below 64 MiB from the heap rather than fresh mappings; up to 128 MiB free kept there.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

void *allocateLargeBuffer(qsizetype bytes)
{
    if (bytes <= 0)
        return nullptr;
#if defined(MADV_HUGEPAGE)
    // The common large page (x86-64, 4 KiB-page ARM); only whole aligned ones can be used, so the
    // buffer starts on one and is rounded up to a whole number of them.
    constexpr size_t LargePage = size_t(2) << 20;
    if (size_t(bytes) >= LargePage) {
        const size_t rounded = (size_t(bytes) + LargePage - 1) & ~(LargePage - 1);
        if (void *buffer = std::aligned_alloc(LargePage, rounded)) {
            // Only a hint: where large pages are off or used up, small ones are faulted in as before.
            ::madvise(buffer, rounded, MADV_HUGEPAGE);
            return buffer;
        }
    }
#endif
    return std::malloc(size_t(bytes));
}

void freeLargeBuffer(void *buffer)
{
    std::free(buffer);
}

uint currentUserId()
{
    return uint(::getuid());
}

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    // Only async-signal-safe work here: one byte to the event loop.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void quitOnTerminationSignals()
{
    if (signalPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    for (int fd : signalPipe)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace velunor
