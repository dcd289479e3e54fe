/*
 * Steps a BuffClock by hand with fixed dt values and checks both the events of each tick and the
 * state it leaves behind. reset sets the starting time, tick counts it down and returns that
 * frame's events in a ClockTick, and the timers and flags are read straight from the clock. Every
 * test makes its own clock, so none depends on another.
 */
#include <gtest/gtest.h>

#include "game/match/BuffClock.h"

using game::BuffClock;
using game::ClockTick;

namespace {
// Runs the clock down in steps of dt until it shows at most `until`; returns the warnings seen.
std::vector<std::pair<float, int>> warnings(BuffClock& c, float dt, float until) {
    std::vector<std::pair<float, int>> seen;
    while (c.downTime > until) {
        const ClockTick t = c.tick(dt);
        // downTime is read after the tick, so a step from 60.2 to 59.8 is recorded as 59.8.
        if (t.warning != 0) seen.emplace_back(c.downTime, t.warning);
        if (t.timeUp) break;
    }
    return seen;
}
}  // namespace

TEST(BuffClock, WarningsComeOnceWhenCrossingAndEveryFrameBelowTen) {
    BuffClock c;
    c.reset(61.0f);
    // The limit sits between 9.4 and 9.0, so float rounding cannot add or drop a last step.
    const auto seen = warnings(c, 0.4f, 9.1f);
    const std::vector<int> kinds = {1, 2, 3, 3, 3};
    const std::vector<float> at = {59.8f, 29.8f, 9.8f, 9.4f, 9.0f};
    ASSERT_EQ(seen.size(), kinds.size());
    for (size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].second, kinds[k]) << k;
        EXPECT_NEAR(seen[k].first, at[k], 0.01f) << k;
    }
}

TEST(BuffClock, AFrameLandingExactlyOnSixtyOrThirtyShowsNoWarningForGood) {
    BuffClock c;
    c.reset(120.0f);
    const auto seen = warnings(c, 0.25f, 10.0f);  // every value exact in binary
    // front() is evaluated only when the check fails, and then seen is not empty.
    EXPECT_TRUE(seen.empty()) << seen.front().first;
}

TEST(BuffClock, RunningOutStopsAtZeroAndNothingElseRunsInThatFrame) {
    BuffClock c;
    c.reset(30.0f);
    // One more tenth would make a box due, so an unchanged 49.9 proves that the tick ended before
    // the box timer.
    c.boxTime = 49.9f;
    c.addScoreBuff(5.0f);
    const ClockTick t = c.tick(30.5f);
    EXPECT_TRUE(t.timeUp);
    EXPECT_FLOAT_EQ(c.downTime, 0.0f);
    EXPECT_EQ(t.warning, 0);
    EXPECT_FALSE(t.boxDue);
    EXPECT_FLOAT_EQ(c.boxTime, 49.9f);
    EXPECT_TRUE(c.isScoreBuff);
    EXPECT_FLOAT_EQ(c.scoreBuffTime, 5.0f);
}

TEST(BuffClock, BoxesFallEveryFiftySecondsWithoutCarryingTheLateness) {
    BuffClock c;
    c.reset(150.0f);
    std::vector<float> drops;
    float t = 0.0f;
    while (!c.tick(0.75f).timeUp) {
        t += 0.75f;
        // Exactly zero means the 0.25 of lateness was dropped; carrying it would leave 0.25 here.
        if (c.boxTime == 0.0f) drops.push_back(t);
    }
    // 50 is crossed at 50.25; the next interval starts there.
    EXPECT_EQ(drops, (std::vector<float>{50.25f, 100.5f}));
}

TEST(BuffClock, BuffsAddUpCountDownAndEndOnce) {
    BuffClock c;
    c.reset(120.0f);
    c.addSpeedBuff(1.0f);
    c.addSpeedBuff(0.5f);
    EXPECT_FLOAT_EQ(c.speedBuffTime, 1.5f);
    int ends = 0;
    for (int i = 0; i < 10; ++i) {
        const ClockTick t = c.tick(0.25f);
        EXPECT_FALSE(t.scoreBuffEnded);
        if (t.speedBuffEnded) {
            ++ends;
            // 1.5 seconds in steps of 0.25 run out on the sixth tick, which is index 5.
            EXPECT_EQ(i, 5);
        }
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(c.isSpeedBuff);
    EXPECT_FLOAT_EQ(c.speedBuffTime, 0.0f);
}

TEST(BuffClock, ResetClearsEveryBuffAndTheDropTimer) {
    BuffClock c;
    c.reset(120.0f);
    c.addScoreBuff(10.0f);
    c.addSpeedBuff(10.0f);
    c.isMaxSpeed = true;
    c.tick(20.0f);
    c.reset(30.0f);
    EXPECT_FLOAT_EQ(c.downTime, 30.0f);
    EXPECT_FLOAT_EQ(c.boxTime, 0.0f);
    EXPECT_FALSE(c.isScoreBuff || c.isSpeedBuff || c.isMaxSpeed);
    EXPECT_FLOAT_EQ(c.scoreBuffTime + c.speedBuffTime, 0.0f);
}
