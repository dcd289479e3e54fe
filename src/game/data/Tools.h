#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/Random.h"

namespace game {

// The one random generator of the game, the wall-clock readings the rules name, and small
// plane geometry tests. Rectangles are (left lx, top ty, right rx, bottom by) with by <= ty.
class Tools final {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // 100 ns ticks from 1601-01-01 to 1970-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 116444736000000000LL;
    static constexpr std::int64_t kTicksPerSecond = 10000000LL;
    static constexpr std::int64_t kTicksPerDay = 864000000000LL;

    static Tools& getInstance();

    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

    // --seed and tests: the same seed gives the same sequence of draws.
    void setSeed(std::uint64_t seed) { mRandom.setSeed(seed); }
    std::uint64_t seed() const { return mRandom.seed(); }
    // Tests: a fixed wall clock; an empty clock restores the system's.
    void setClock(Clock clock) { mClock = std::move(clock); }

    // Uniform in [min, max); min when min >= max.
    int random(int min, int max);

    // 100 ns ticks since 1601-01-01 00:00 UTC.
    std::int64_t getTimestamp() const;
    std::int64_t getTimestampForSecond() const { return getTimestamp() / kTicksPerSecond; }
    // The UTC day number: a new day begins at 00:00 UTC in every time zone.
    std::int64_t getTimestampForDate() const { return getTimestamp() / kTicksPerDay; }

    // Borders count as inside.
    bool isRectContainsPoint(float px, float py, float lx, float ty, float rx, float by) const;
    // 1 left of the directed line S to E, -1 right, 0 on it (|cross| <= 0.005).
    int getPointSiteOfLine(float px, float py, float sx, float sy, float ex, float ey) const;
    // Touching counts as meeting; two segments on one line always meet.
    bool isTowLineIntersect(float sx1, float sy1, float ex1, float ey1, float sx2, float sy2,
                            float ex2, float ey2) const;
    bool isLineIntersectRect(float sx, float sy, float ex, float ey, float lx, float ty, float rx,
                             float by) const;

  private:
    Tools() = default;

    engine::Random mRandom;  // clock-seeded until setSeed
    Clock mClock;
};

}  // namespace game
