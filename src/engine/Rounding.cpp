/*
 * Rounds and cuts floats, and bounds a value before it becomes an int, since converting one out of
 * range is undefined.
 */
#include "engine/Rounding.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
int clampToInt(float v) {
    if (std::isnan(v)) return 0;
    // 2147483520 is the largest float below 2^31.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    // Strictly less, because -2^31 is itself a valid int.
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

float roundHalfEven(float value) {
    if (!std::isfinite(value)) return value;
    const float lower = std::floor(value);
    const float diff = value - lower;  // exact for floats: both share the exponent range
    if (diff > 0.5f) return lower + 1.0f;
    if (diff < 0.5f) return lower;
    // Only exact halves get here: -2.5 has lower -3, which is odd, so the result is -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int floorToInt(float value) {
    return clampToInt(std::floor(value));
}

float truncateToHundredths(float value) {
    if (!std::isfinite(value)) return value;
    return std::trunc(value * 100.0f) / 100.0f;
}

}  // namespace engine
