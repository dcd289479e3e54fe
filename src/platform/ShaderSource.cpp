#include "platform/ShaderSource.h"

#include <string_view>

namespace platform {

std::string shaderFor(ShaderLanguage language, const std::string& source) {
    constexpr std::string_view desktop = "#version 330 core\n";
    if (language == ShaderLanguage::Glsl330Core || source.rfind(desktop, 0) != 0) return source;
    // highp: the positions and the lighting need it, and every WebGL 2 device has it.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n" +
           source.substr(desktop.size());
}

}  // namespace platform
