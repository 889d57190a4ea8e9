#include "raster/rasterrandom.h"

#include <chrono>

namespace velunor {

SeededRandom::SeededRandom()
    : m_engine(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

int SeededRandom::random(int n)
{
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}

} // namespace velunor
