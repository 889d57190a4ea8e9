#pragma once
// The uniform integers the raster edits draw (blur lines, the rotation trail). The program seeds
// one generator from the clock at start-up; tests pass a fixed seed or a scripted sequence.

#include <cstdint>
#include <random>

namespace velunor {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer from 0 to n − 1; 0 when n is not positive.
    virtual int random(int n) = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : m_engine(seed) {}
    // Seeded from the clock.
    SeededRandom();
    int random(int n) override;

private:
    std::mt19937 m_engine;
};

} // namespace velunor
