/*
 * Works out when frames are due from two time points, one for the foreground and one for the
 * background, and leaves the waiting to the caller.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace app {

int FramePacer::backgroundWaitMs(Clock::time_point now, bool redraw) const {
    if (redraw || now >= mNextBackgroundFrame) return 0;
    // Rounded up: with 0.3 ms left the wait is 1 ms, not 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(mNextBackgroundFrame - now);
    return std::max(1, static_cast<int>(wait.count()));
}

void FramePacer::afterBackgroundFrame(Clock::time_point frameStart, bool minimised,
                                      Clock::time_point now) {
    const int ms = minimised ? kMinimisedWakeMs : 1000 / kBackgroundFrameRate;
    mNextBackgroundFrame = frameStart + std::chrono::milliseconds(ms);
    mDeadline = now;
}

FramePacer::Clock::time_point FramePacer::afterFrame(int targetFrameRate, Clock::time_point now) {
    const int fps = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    mDeadline += period;
    // At 50 frames a second, a frame up to 20 ms past its new deadline keeps the rhythm; a later
    // one restarts it.
    if (now > mDeadline + period) mDeadline = now;
    return mDeadline;
}

}  // namespace app
