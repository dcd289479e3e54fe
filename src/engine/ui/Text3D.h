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
    // A rim of this colour round every glyph (alpha 0: none), outlineWidth of the line height
    // wide; it fades with the text's own alpha.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.06f;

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
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};  // alpha already multiplied by the text's
    float outlineWidth = 0.0f;              // of the line height
};

}  // namespace engine
