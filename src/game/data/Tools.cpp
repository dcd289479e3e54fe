/*
 * Gives the game one shared random source, a clock reading in 100 ns ticks that can be replaced,
 * and plane geometry tests. The geometry builds up in layers: the side of a point, then two
 * segments, then a segment against a rectangle.
 */
#include "game/data/Tools.h"

#include <string>

#include "engine/Log.h"
#include "engine/Rounding.h"

namespace game {

Tools& Tools::getInstance() {
    static Tools instance;
    return instance;
}

int Tools::random(int min, int max) {
    // A reversed range is logged and answered with min, without using up a draw of the seeded
    // sequence.
    if (min > max) {
        engine::log("Tools.random: min " + std::to_string(min) + " is above max " +
                    std::to_string(max) + "; giving min");
        return min;
    }
    return mRandom.range(min, max);
}

std::int64_t Tools::getTimestamp() const {
    const auto now = mClock ? mClock() : std::chrono::system_clock::now();
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    // floor rounds down for times before 1970 too. One second after the Unix epoch is 10000000
    // ticks, so the result is 116444736010000000.
    const auto ticks = std::chrono::floor<Ticks>(now.time_since_epoch()).count();
    return ticks + kUnixEpochTicks;
}

bool Tools::isRectContainsPoint(float px, float py, float lx, float ty, float rx, float by) const {
    return lx <= px && px <= rx && by <= py && py <= ty;
}

int Tools::getPointSiteOfLine(float px, float py, float sx, float sy, float ex, float ey) const {
    // Each product rounded to float on its own, as the rule is written in single precision.
    const float a = (sx - px) * (ey - py);
    const float b = (sy - py) * (ex - px);
    const float c = a - b;
    // Scaling by 100 before rounding sets the tolerance. For P (-1,0), S (0,0) and E (0,1) the
    // cross product is 1, r is 100 and the answer is 1, left.
    const float r = engine::roundHalfEven(c * 100.0f);
    if (r > 0.0f) return 1;
    if (r < 0.0f) return -1;
    return 0;
}

bool Tools::isTowLineIntersect(float sx1, float sy1, float ex1, float ey1, float sx2, float sy2,
                               float ex2, float ey2) const {
    // A straddle test alone, no bounding boxes: collinear segments always "meet".
    const int a = getPointSiteOfLine(sx1, sy1, sx2, sy2, ex2, ey2);
    const int b = getPointSiteOfLine(ex1, ey1, sx2, sy2, ex2, ey2);
    // A positive product means both ends lie strictly on the same side of the other line, so the
    // segments cannot meet; a zero means an end is on it.
    if (a * b > 0) return false;
    const int c = getPointSiteOfLine(sx2, sy2, sx1, sy1, ex1, ey1);
    const int d = getPointSiteOfLine(ex2, ey2, sx1, sy1, ex1, ey1);
    return c * d <= 0;
}

bool Tools::isLineIntersectRect(float sx, float sy, float ex, float ey, float lx, float ty,
                                float rx, float by) const {
    if (isRectContainsPoint(sx, sy, lx, ty, rx, by)) return true;
    if (isRectContainsPoint(ex, ey, lx, ty, rx, by)) return true;
    // Still needed when both ends are outside, as a long segment can pass right through the
    // rectangle.
    return isTowLineIntersect(sx, sy, ex, ey, lx, by, lx, ty) ||  // left
           isTowLineIntersect(sx, sy, ex, ey, rx, by, rx, ty) ||  // right
           isTowLineIntersect(sx, sy, ex, ey, lx, by, rx, by) ||  // bottom
           isTowLineIntersect(sx, sy, ex, ey, lx, ty, rx, ty);    // top
}

}  // namespace game
