#pragma once

#include <cstdint>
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

// What a material is to the holes' mouths. A pit's surfaces mark where the mouth shows; low
// scenery reaching over a mouth is not drawn there (GroundMouths); the rest of a hole's look
// (crown, arrow, rings) is drawn as usual over its own pit.
enum class MouthRole : std::uint8_t { Scenery, Pit, OverPit };

struct Material {
    const Shader* shader = nullptr;
    Color color;
    const Sprite* texture = nullptr;  // optional, multiplied with the colour
    MouthRole mouth = MouthRole::Scenery;

    bool isTransparent() const { return shader && shader->transparent; }
};

}  // namespace engine
