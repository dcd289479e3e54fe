#pragma once

#include <cmath>

namespace engine {

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
float roundHalfEven(float value);

// The same as an int; NaN gives 0 and values beyond the int range are clamped to it. Inline:
// the swallowing rules call it several times per building per hole per frame.
inline int roundToInt(float value) {
    if (!(value > -2147483648.0f)) return value != value ? 0 : -2147483647 - 1;
    if (value >= 2147483648.0f) return 2147483647;
    // rint rounds halves to even in the default rounding mode, which the program never changes.
    return static_cast<int>(std::rint(value));
}

// Largest whole number not above value, as an int (clamped like roundToInt).
int floorToInt(float value);

// Cut (not rounded) to hundredths toward zero, in single precision: 12.349 -> 12.34.
float truncateToHundredths(float value);

}  // namespace engine
