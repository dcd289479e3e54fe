#pragma once

#include "engine/Component.h"

namespace engine {

// Multiplies the alpha of everything drawn by its object and the objects under it; can also
// take the whole subtree out of the hit test.
class CanvasGroup final : public Component {
  public:
    CanvasGroup() : Component(false) {}
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

}  // namespace engine
