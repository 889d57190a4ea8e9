#pragma once
// The uniform integers the raster edits draw (blur lines, the rotation trail). The program seeds
// one generator from the clock at start-up; tests pass a fixed seed or a scripted sequence.

#include <cstdint>
#include <pcg_random.hpp>
#include <span>

namespace velunor {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer from 0 to n − 1; 0 when n is not positive.
    virtual int random(int n) = 0;
    // out.size() numbers as that many calls of random(n) would give them, in order. The
    // rotation trail draws millions; one call per batch keeps that cheap.
    virtual void randomMany(int n, std::span<int> out)
    {
        for (int &v : out)
            v = random(n);
    }
};

// A small fast generator (PCG, 64-bit state, 32-bit output): the trail draws one number per
// ink pixel and degree, tens of millions for a large raster.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : m_engine(seed) {}
    // Seeded from the clock.
    SeededRandom();
    int random(int n) override;
    void randomMany(int n, std::span<int> out) override;

private:
    // pcg32 that can also step its sequence four numbers at a time (below).
    class Engine : public pcg32 {
    public:
        using pcg32::pcg32;
        void next(uint32_t *out, size_t count);
    };
    Engine m_engine;
};

} // namespace velunor
