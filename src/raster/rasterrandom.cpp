#include "raster/rasterrandom.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace velunor {

SeededRandom::SeededRandom() : m_engine(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

// The next count numbers of the sequence, exactly as count calls would give them. The state is a
// linear congruence, so four copies started one step apart and each moved four steps at a time
// give the same numbers, without every multiplication waiting for the one before.
void SeededRandom::Engine::next(uint32_t *out, size_t count)
{
    const uint64_t a = multiplier(), c = increment();
    const uint64_t a2 = a * a, a4 = a2 * a2;
    const uint64_t c4 = c * (1 + a) * (1 + a2); // c · (1 + a + a² + a³)
    uint64_t s0 = state_;
    uint64_t s1 = s0 * a + c, s2 = s1 * a + c, s3 = s2 * a + c;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        out[i] = output(s0);
        out[i + 1] = output(s1);
        out[i + 2] = output(s2);
        out[i + 3] = output(s3);
        s0 = s0 * a4 + c4;
        s1 = s1 * a4 + c4;
        s2 = s2 * a4 + c4;
        s3 = s3 * a4 + c4;
    }
    // s0 is now the state after the last whole group; the rest one by one.
    state_ = s0;
    for (; i < count; ++i)
        out[i] = (*this)();
}

int SeededRandom::random(int n)
{
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}

// The batch keeps random(n)'s numbers: a 32-bit draw times n, its high half the result, a draw
// whose low half falls below 2³² mod n refused (Lemire's method, what the standard library's
// uniform distribution does with a 32-bit generator). Every number of the sequence is either
// used or refused, so no more are drawn than results are still wanted.
void SeededRandom::randomMany(int n, std::span<int> out)
{
    if (n <= 1) {
        std::fill(out.begin(), out.end(), 0);
        return;
    }
    const uint32_t range = uint32_t(n);
    const uint32_t refusedBelow = uint32_t(-range) % range;
    uint32_t raw[512];
    size_t done = 0;
    while (done < out.size()) {
        const size_t count = std::min(std::size(raw), out.size() - done);
        m_engine.next(raw, count);
        for (size_t i = 0; i < count; ++i) {
            const uint64_t product = uint64_t(raw[i]) * range;
            if (uint32_t(product) < refusedBelow)
                continue;
            out[done++] = int(product >> 32);
        }
    }
}

} // namespace velunor
