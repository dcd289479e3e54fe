#pragma once

#include <chrono>

namespace app {

// When the next frame of a window comes. In front, frames keep to a steady deadline at the
// target rate (vsync may be absent or ignored, as under Xvfb), so a late sleep one frame is made
// up the next. In the background the game is paused by the game itself; a few frames a second
// keep its overlay drawn and the events flowing, and minimised nothing is drawn but the loop
// still wakes for events.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kDefaultFrameRate = 60;
    static constexpr int kBackgroundFrameRate = 15;
    static constexpr int kMinimisedWakeMs = 100;

    explicit FramePacer(Clock::time_point start) : mDeadline(start), mNextBackgroundFrame(start) {}

    // In the background, before the next slow frame is due: how long to wait for events (at
    // least 1 ms); 0 when a frame is due, or when redraw asks for one at once.
    int backgroundWaitMs(Clock::time_point now, bool redraw) const;
    // After a frame in the background: the next one waits a while, and the steady deadline
    // starts again from now when the window comes back.
    void afterBackgroundFrame(Clock::time_point frameStart, bool minimised, Clock::time_point now);
    // After a frame in front, at targetFrameRate (the default when 0 or less): the deadline to
    // sleep to. Far behind, it starts again from now rather than racing to catch up.
    Clock::time_point afterFrame(int targetFrameRate, Clock::time_point now);

    Clock::time_point deadline() const { return mDeadline; }

  private:
    Clock::time_point mDeadline;
    Clock::time_point mNextBackgroundFrame;
};

}  // namespace app
