#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

struct Sprite;

// A shader handle: the renderer draws see-through shaders after the opaque ones, back to front.
struct Shader {
    std::string name;
    bool transparent = false;
};

struct Material {
    const Shader* shader = nullptr;
    Color color;
    const Sprite* texture = nullptr;  // optional, multiplied with the colour

    bool isTransparent() const { return shader && shader->transparent; }
};

}  // namespace engine
