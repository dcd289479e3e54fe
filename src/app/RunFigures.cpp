/*
 * Measures a run by reading the wall, process and thread clocks at construction and again when the
 * JSON line is made. Work time and the frame count grow separately, through frameDone() and
 * countFrame(), so a frame needs both calls to enter the averages. Those divide by the count, so
 * line() needs at least one counted frame.
 */
#include "app/RunFigures.h"

#include <ctime>

#include "app/StartClock.h"
#include "engine/Json.h"

namespace app {

namespace {

double cpuSeconds(clockid_t which) {
    timespec ts{};
    clock_gettime(which, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

RunFigures::RunFigures()
    : mCpu0(cpuSeconds(CLOCK_PROCESS_CPUTIME_ID)), mThread0(cpuSeconds(CLOCK_THREAD_CPUTIME_ID)) {
    mStart = Clock::now();
}

void RunFigures::frameDone(Clock::time_point frameStart) {
    // Negative means no frame has ended yet; later calls keep the first time.
    if (mFirstFrameMs < 0) mFirstFrameMs = msSinceProcessStart();
    mWorkSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
}

std::string RunFigures::line(int drawCalls, int instances, long triangles,
                             double fragmentsPerPixel, const std::string& gl) const {
    const double wall = std::chrono::duration<double>(Clock::now() - mStart).count();
    engine::Json line;
    line["frames"] = mFrames;
    line["wallSeconds"] = wall;
    // From the top of main() to the first frame swapped (or read for a screenshot).
    line["firstFrameMs"] = mFirstFrameMs;
    // Wall time includes the sleeps between frames, work time does not: 120 frames in 2 s with 0.6
    // s of work give 60 fps and 5 ms per frame.
    line["fps"] = mFrames / wall;
    line["workMsPerFrame"] = mWorkSeconds * 1000.0 / mFrames;
    // This clock reads the calling thread, so line() must run on the thread that built the object.
    line["mainThreadCpuMsPerFrame"] =
        (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mThread0) * 1000.0 / mFrames;
    line["processCpuMsPerFrame"] =
        (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - mCpu0) * 1000.0 / mFrames;
    line["drawCalls"] = drawCalls;
    line["instances"] = instances;
    line["triangles"] = triangles;
    if (fragmentsPerPixel >= 0) line["worldFragmentsPerPixel"] = fragmentsPerPixel;
    line["gl"] = gl;
    return engine::dumpJson(line);
}

}  // namespace app
