#pragma once

#include <string>

namespace platform {

// The shading language a target's GL takes: GLSL 3.30 core on the desktop, GLSL ES 3.00 on
// WebGL 2. The game's shaders are written once, in the common part of both.
enum class ShaderLanguage { Glsl330Core, GlslEs300 };

#ifdef __EMSCRIPTEN__
inline constexpr ShaderLanguage kTargetShaderLanguage = ShaderLanguage::GlslEs300;
#else
inline constexpr ShaderLanguage kTargetShaderLanguage = ShaderLanguage::Glsl330Core;
#endif

// A shader written for 3.30 core (its first line "#version 330 core") as the language asks:
// for ES the version line names ES 3.00 and the float and int precisions follow it. Any other
// source is returned as it is.
std::string shaderFor(ShaderLanguage language, const std::string& source);

}  // namespace platform
