#pragma once

namespace engine {

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
float roundHalfEven(float value);

// The same as an int; NaN gives 0 and values beyond the int range are clamped to it.
int roundToInt(float value);

// Largest whole number not above value, as an int (clamped like roundToInt).
int floorToInt(float value);

// Cut (not rounded) to hundredths toward zero, in single precision: 12.349 -> 12.34.
float truncateToHundredths(float value);

}  // namespace engine
