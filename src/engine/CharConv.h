#pragma once

#include <charconv>

namespace engine {

// Floating-point to_chars/from_chars with the standard's results. Where the standard library
// has them (libstdc++) these forward to it; where it lacks them (the older libc++ of the
// browser build) the portable versions below stand in. Integers need no stand-in.

// Shortest form that reads back as the same value, in fixed or scientific notation.
std::to_chars_result toChars(char* first, char* last, float value, std::chars_format fmt);
// A given number of digits after the point (fixed) or after the first digit (scientific).
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt,
                             int precision);
// General format: [-]digits[.digits][e[+-]digits], inf, infinity or nan; no leading blank or '+'.
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// The stand-ins themselves, built on every target so that tests can hold them to the standard
// library's answers.
namespace portable {
std::to_chars_result toChars(char* first, char* last, float value, std::chars_format fmt);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt,
                             int precision);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace engine
