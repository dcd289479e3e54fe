#pragma once

#include <chrono>
#include <string>

namespace app {

// The figures of a windowed run with --frames: how many frames, how long they took on the
// wall and on the processor, and when the first one was up.
class RunFigures {
  public:
    using Clock = std::chrono::steady_clock;

    RunFigures();

    Clock::time_point start() const { return mStart; }
    // A frame's own work, from its start to its end (the sleep after it not counted); the first
    // call also marks the first frame up (swapped, or read for a screenshot).
    void frameDone(Clock::time_point frameStart);
    void countFrame() { ++mFrames; }
    long frames() const { return mFrames; }

    // The run's JSON line: the figures with the renderer's last draw counts, the world's
    // fragments shaded per pixel (mean over the run; left out when negative: none counted) and
    // the GL in use.
    std::string line(int drawCalls, int instances, long triangles, double fragmentsPerPixel,
                     const std::string& gl) const;

  private:
    Clock::time_point mStart;
    double mCpu0 = 0;
    double mThread0 = 0;
    long mFrames = 0;
    double mWorkSeconds = 0;
    double mFirstFrameMs = -1;
};

}  // namespace app
