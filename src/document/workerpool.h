#pragma once
// Many independent items (rows of a batch, files of a folder) worked on by a few threads, while
// the calling thread reports progress, so progress is always told from one thread.

#include <functional>

namespace velunor {

// Runs work(i) for every i in [0, count) on `threads` threads (0: one per core; never more than
// count) and returns once all are done. work must not throw (a throw out of a worker thread would
// end the program): it catches, and records its result under its own lock. progress (optional)
// hears (items done, count) from the calling thread, every pollMs while something changed.
void runOnWorkers(int count, int threads, const std::function<void(int)> &work,
                  const std::function<void(int done, int count)> &progress, int pollMs);

} // namespace velunor
