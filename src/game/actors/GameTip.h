#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Text;
}

namespace game {

// A HUD tip that rises to height 200, then fades out in place and removes itself.
class GameTip final : public engine::Component {
  public:
    engine::Text* show = nullptr;

    void setText(const std::string& text);
    void setColor(engine::Color color);

    void lateUpdate() override;
};

}  // namespace game
