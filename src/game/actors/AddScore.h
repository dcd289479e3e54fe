#pragma once

#include "engine/Component.h"

namespace engine {
class Text3D;
}

namespace game {

// The "+N" that rises over the hero hole and fades out, then removes itself.
class AddScore final : public engine::Component {
  public:
    engine::Text3D* show = nullptr;

    void setScore(int num);

    void lateUpdate() override;

    float getActionTime() const { return mActionTime; }

  private:
    float mActionTime = 0.0f;
};

}  // namespace game
