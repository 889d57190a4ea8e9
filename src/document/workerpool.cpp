/*
 * Runs independent indexed jobs on a small pool of std::threads. The threads take indices from a
 * shared atomic counter, and the calling thread polls a shared done counter to report progress and
 * joins the threads once every item is finished.
 */
#include "document/workerpool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace velunor {

void runOnWorkers(int count, int threads, const std::function<void(int)> &work,
                  const std::function<void(int, int)> &progress, int pollMs)
{
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    auto worker = [&] {
        // next++ is an atomic fetch-add, so each index reaches exactly one worker.
        for (int i = next++; i < count; i = next++) {
            work(i);
            ++done;
        }
    };
    // With threads 0 on 8 cores and count 3, this gives 3 threads. With count 0 it gives 1 thread,
    // which finds no work.
    const int n = std::clamp(threads > 0 ? threads : int(std::thread::hardware_concurrency()), 1, std::max(1, count));
    std::vector<std::thread> pool;
    for (int t = 0; t < n; ++t)
        pool.emplace_back(worker);
    int reported = -1;
    while (true) {
        // With count 0, progress(0, 0) is heard once and the loop ends at once.
        const int now = done;
        if (now != reported && progress)
            progress(now, count);
        reported = now;
        if (now >= count)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    for (std::thread &t : pool)
        t.join();
}

} // namespace velunor
