#pragma once

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameConfig;

// The new-skin popup: shows the skin for three seconds, then hides itself.
class SkinGetTip final : public engine::Component, public TextUser {
  public:
    SkinGetTip();

    engine::Image* skin = nullptr;
    engine::Text* desc = nullptr;
    // The popup's own animation player ("ani_UI_skinTips_appare").
    engine::Animator* animator = nullptr;

    void awake() override;
    void applyTexts() override;
    void init(int skinId);
    void update() override;

    float getTime() const { return mTime; }

  private:
    float mTime = 0.0f;
    GameConfig* mGameConfig;
};

}  // namespace game
