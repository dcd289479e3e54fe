#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A directional light shining along its object's local +z, with an ambient term.
class Light final : public Component {
  public:
    Light() : Component(false) {}
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.45f, 0.47f, 0.52f, 1.0f};
    bool shadows = true;
};

}  // namespace engine
