#pragma once
// Work on a large raster split over the processor's cores, each part on a thread of its own.

#include <algorithm>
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
// calling thread; returns when all are done.
template <typename Work> void splitWork(int count, int parts, const Work &work)
{
    const auto begin = [&](int part) { return int(int64_t(count) * part / parts); };
    std::vector<std::thread> others;
    for (int part = 1; part < parts; ++part)
        others.emplace_back([&, part] { work(part, begin(part), begin(part + 1)); });
    work(0, begin(0), begin(1));
    for (std::thread &thread : others)
        thread.join();
}

} // namespace velunor
