/*
 * Turns one 64-bit seed into four state words and draws whole numbers and floats alike from
 * nextU64(), so each draw advances the same sequence.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

std::uint64_t Random::clockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

Random::Random() {
    setSeed(clockSeed());
}

void Random::setSeed(std::uint64_t seed) {
    mSeed = seed;
    std::uint64_t x = seed;
    // Mixing the seed keeps even seed 0 from giving an all-zero state, from which nextU64() would
    // return 0 forever.
    for (auto& s : mState)
        s = splitmix64(x);
}

std::uint64_t Random::nextU64() {
    const std::uint64_t result = rotl(mState[1] * 5, 7) * 9;
    const std::uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = rotl(mState[3], 45);
    return result;
}

int Random::range(int min, int max) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (max <= min) return min;
    // Lemire's multiply-and-reject: no modulo bias for any span up to 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t x = nextU64() >> 32;
    std::uint64_t m = x * span;
    std::uint64_t low = m & 0xffffffffull;
    if (low < span) {
        // The threshold is 2^32 mod span. For span 6 it is 4, so a product whose low half is 0 to
        // 3 is drawn again, which leaves each result equally many inputs.
        const std::uint64_t threshold = ((1ull << 32) - span) % span;
        while (low < threshold) {
            x = nextU64() >> 32;
            m = x * span;
            low = m & 0xffffffffull;
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::nextFloat() {
    return static_cast<float>(nextU64() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace engine
