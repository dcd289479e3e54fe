/*
 * Checks that the buffer can hold the whole frame, then has stb_image_write encode it as a PNG,
 * reporting a failure of either step through error.
 */
#include "platform/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {

bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
    // The size is computed in size_t, so a large frame does not overflow int; 2 by 2 pixels need
    // 12 bytes, and a longer buffer passes.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3) {
        error = "no frame to write to " + file;
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write the screenshot " + file;
        return false;
    }
    return true;
}

}  // namespace platform
