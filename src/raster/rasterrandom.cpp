#include "raster/rasterrandom.h"

#include <chrono>
#include <random>

namespace velunor {

SeededRandom::SeededRandom()
    : m_engine(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

int SeededRandom::random(int n)
{
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}

void SeededRandom::randomMany(int n, std::span<int> out)
{
    if (n <= 1) {
        std::fill(out.begin(), out.end(), 0);
        return;
    }
    std::uniform_int_distribution<int> uniform(0, n - 1);
    for (int &v : out)
        v = uniform(m_engine);
}

} // namespace velunor
