#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes RGB rows (top to bottom) as a PNG. False with error naming the file on failure.
bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error);

}  // namespace platform
