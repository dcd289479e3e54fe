#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// One flying diamond; its Effect moves it.
class Fly final : public engine::Component {
  public:
    engine::Vec3 destPos{0.0f};  // in the Effect's local space
    float time = 0.0f;           // seconds still to wait before it sets off
};

}  // namespace game
