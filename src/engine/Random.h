#pragma once

#include <cstdint>

namespace engine {

// Our own generator (xoshiro256** seeded through splitmix64), so a seed gives the same sequence
// with every compiler and standard library.
class Random final {
  public:
    // Seeded from the clock.
    Random();
    explicit Random(std::uint64_t seed) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return mSeed; }

    std::uint64_t nextU64();
    // Unbiased whole number in [min, max); min when max <= min.
    int range(int min, int max);
    // Uniform in [0, 1) with 24 random bits (every value is an exact float).
    float nextFloat();

    static std::uint64_t clockSeed();

  private:
    std::uint64_t mState[4] = {};
    std::uint64_t mSeed = 0;
};

}  // namespace engine
