#pragma once

#include "engine/Component.h"

namespace engine {
class Animator;
}

namespace game {

// Plays the animator's appear state each time its object is shown. The screens are shown by
// whoever opens them (a plain activation, with no call of their own), so this notices a new
// showing by the frames it was away.
class AppearOnShow final : public engine::Component {
  public:
    static constexpr const char* kState = "show";

    engine::Animator* animator = nullptr;

    // Both hooks look, so the state starts before the first frame drawn with the screen up,
    // in whichever pass the screen was opened.
    void update() override { check(); }
    void lateUpdate() override { check(); }

  private:
    void check();

    long mLastFrame = -2;
};

}  // namespace game
