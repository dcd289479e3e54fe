#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A label placed in the world at its object's position; the renderer turns it to face the camera.
// Not part of any canvas.
class Text3D final : public Component {
  public:
    Text3D() : Component(false) {}
    std::string text;
    Color color;
    float height = 1.0f;  // of one line, world units

    void awake() override;
    ~Text3D() override;

  private:
    bool mRegistered = false;
};

// One label for the renderer, resolved for this frame.
struct Text3DItem {
    Vec3 position{0.0f};  // world
    std::string text;     // UTF-8
    Color color;
    float height = 1.0f;  // world units
};

}  // namespace engine
