#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/FramePacer.h"

namespace {

using app::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

const Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);

Clock::duration periodOf(int fps) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

TEST(FramePacer, DeadlinesKeepAStepOfTheTargetRateSoALateFrameIsMadeUp) {
    struct Case {
        int target;
        int fps;  // the rate kept
    };
    for (const Case c : std::vector<Case>{{60, 60}, {30, 30}, {0, 60}, {-5, 60}}) {
        FramePacer pacer(kStart);
        const Clock::duration period = periodOf(c.fps);
        // The second frame ends late (half a period); the third deadline is where it always was.
        EXPECT_EQ(pacer.afterFrame(c.target, kStart + period / 4), kStart + period) << c.target;
        EXPECT_EQ(pacer.afterFrame(c.target, kStart + period + period / 2), kStart + 2 * period);
        EXPECT_EQ(pacer.afterFrame(c.target, kStart + 2 * period + period / 10),
                  kStart + 3 * period);
        EXPECT_EQ(pacer.deadline(), kStart + 3 * period);
    }
}

TEST(FramePacer, FarBehindItStartsAgainFromNowInsteadOfRacing) {
    FramePacer pacer(kStart);
    const Clock::duration period = periodOf(60);
    // A frame that took a second (a stall): no burst of frames to catch up.
    const Clock::time_point late = kStart + std::chrono::seconds(1);
    EXPECT_EQ(pacer.afterFrame(60, late), late);
    EXPECT_EQ(pacer.afterFrame(60, late + microseconds(100)), late + period);
    // Exactly two periods behind is still made up.
    FramePacer edge(kStart);
    EXPECT_EQ(edge.afterFrame(60, kStart + 2 * period), kStart + period);
}

TEST(FramePacer, InTheBackgroundFramesComeSlowlyAndAtOnceWhenAskedToRedraw) {
    struct Case {
        bool minimised;
        int gapMs;
    };
    for (const Case c : std::vector<Case>{{false, 1000 / FramePacer::kBackgroundFrameRate},
                                          {true, FramePacer::kMinimisedWakeMs}}) {
        FramePacer pacer(kStart);
        EXPECT_EQ(pacer.backgroundWaitMs(kStart, false), 0) << "the first frame is due at once";
        const Clock::time_point frameStart = kStart + milliseconds(5);
        const Clock::time_point frameEnd = frameStart + milliseconds(3);
        pacer.afterBackgroundFrame(frameStart, c.minimised, frameEnd);
        EXPECT_EQ(pacer.deadline(), frameEnd) << "back in front, the steady pace starts from here";
        EXPECT_EQ(pacer.backgroundWaitMs(frameEnd, false), c.gapMs - 3);
        EXPECT_EQ(pacer.backgroundWaitMs(frameEnd, true), 0) << "uncovered: draw now";
        // A part of a millisecond left still waits one; once due, no wait.
        const Clock::time_point due = frameStart + milliseconds(c.gapMs);
        EXPECT_EQ(pacer.backgroundWaitMs(due - microseconds(200), false), 1);
        EXPECT_EQ(pacer.backgroundWaitMs(due, false), 0);
        EXPECT_EQ(pacer.backgroundWaitMs(due + milliseconds(40), false), 0);
    }
}

}  // namespace
