#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A box-shaped volume in the object's local space; only its bounds are used.
class BoxCollider final : public Component {
  public:
    BoxCollider() : Component(false) {}
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    // World-space axis-aligned bounds under the object's full transform (any rotation, scale).
    Bounds worldBounds() const;
};

}  // namespace engine
