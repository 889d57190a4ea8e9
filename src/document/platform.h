#pragma once
// The few operating-system calls Qt has no word for, kept in one place: the reason of the last
// failed system call, whether a process still runs, who the user is, large-page memory for big
// pictures, and turning termination signals into an ordinary quit of the event loop.

#include <QString>
#include <QtGlobal>

namespace velunor {

// The error number of the last failed system call of this thread (0 when none is known).
int lastSystemError();

void clearSystemError();

// The reason for an error number in Russian, as a message tail ("на диске нет места").
QString systemErrorText(int error);
QString diskFullText();

// True while a process with this id exists (also when it belongs to another user).
bool processIsRunning(qint64 pid);

// The numeric id of the user running the program.
uint currentUserId();

// Large buffers freed by the program stay with it for the next one instead of going back to the
// system at once: the picture work (renders, the design check's masks and distance maps) frees
// and allocates tens of megabytes many times over, and every page handed back is faulted in and
// cleared again on the next use. Call once at start-up.
void keepFreedBuffersForReuse();

// Memory for a large buffer that is about to be written in full (a final raster), backed by large
// pages where the system offers them: a fresh 30 MB picture then costs a few page faults instead
// of seven thousand, which on a virtual machine is most of the time of its first fill. Elsewhere
// plain heap memory. Null when there is none; free it with freeLargeBuffer.
void *allocateLargeBuffer(qsizetype bytes);
void freeLargeBuffer(void *buffer);

// From now on SIGTERM, SIGINT and SIGHUP quit the application's event loop instead of killing
// the program, so windows close and working files are removed as on a normal exit. Needs a
// running QCoreApplication; calling it again does nothing.
void quitOnTerminationSignals();

} // namespace velunor
