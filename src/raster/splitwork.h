#pragma once
// Work on a large raster split over the processor's cores, each part on a thread of its own.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace velunor {

// How many parts `count` items of work make: one per core (at most eight), none of fewer than
// minimumPerPart items, so that small rasters do not pay for starting threads.
inline int workParts(int count, int minimumPerPart)
{
    const int cores = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    return std::clamp(count / std::max(minimumPerPart, 1), 1, cores);
}

// Runs work(part, begin, end) for `parts` nearly equal ranges of [0, count) at once, part 0 on the
// calling thread; returns when all are done. An exception of a part (a cancelled job's progress
// report throws) is thrown again once every part has ended.
template <typename Work> void splitWork(int count, int parts, const Work &work)
{
    const auto begin = [&](int part) { return int(int64_t(count) * part / parts); };
    std::vector<std::exception_ptr> failures(size_t(std::max(parts, 1)));
    const auto run = [&](int part) {
        try {
            work(part, begin(part), begin(part + 1));
        } catch (...) {
            failures[size_t(part)] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    for (int part = 1; part < parts; ++part)
        others.emplace_back(run, part);
    run(0);
    for (std::thread &thread : others)
        thread.join();
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace velunor
