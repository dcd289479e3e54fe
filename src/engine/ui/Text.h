#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// A UTF-8 label laid out in a box centred on its object.
class Text final : public Component {
  public:
    Text() : Component(false) {}
    std::string text;
    float fontSize = 32.0f;  // canvas units
    Color color;
    TextAlign align = TextAlign::Center;
    Vec2 size{300.0f, 60.0f};  // the box, canvas units
    // Labels usually sit on a button or panel that takes the click, so they do not by default.
    bool raycastTarget = false;
};

}  // namespace engine
