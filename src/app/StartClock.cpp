/*
 * Keeps one steady-clock start point, set by markProcessStart() and measured from by
 * msSinceProcessStart(); without a mark, first use sets it.
 */
#include "app/StartClock.h"

#include <chrono>

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point& startPoint() {
    static Clock::time_point start = Clock::now();
    return start;
}
}  // namespace

void markProcessStart() {
    startPoint() = Clock::now();
}

double msSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - startPoint()).count();
}

}  // namespace app
