#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// A diamond marker that rises two units and removes itself.
class AddDiamond final : public engine::Component {
  public:
    engine::GameObject* show = nullptr;  // the moving part

    void update() override;
};

}  // namespace game
