#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValid(std::string_view text);

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD;
// replaced (when given) counts them.
std::string repaired(std::string_view text, std::size_t* replaced = nullptr);

// Code points in valid UTF-8 (a stray byte counts as one).
std::size_t length(std::string_view text);

// The first n code points of valid UTF-8.
std::string_view prefix(std::string_view text, std::size_t n);

// Removes the last code point; false when the text is empty.
bool popBack(std::string& text);

}  // namespace engine::utf8
