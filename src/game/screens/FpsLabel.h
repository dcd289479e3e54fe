#pragma once

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The frame-rate label in a corner over everything: frames per second averaged over about half
// a second of the scene's frame times. F3 shows and hides it; off unless asked for at start.
class FpsLabel final : public engine::Component, public TextUser {
  public:
    static constexpr float kWindow = 0.5f;

    engine::GameObject* panel = nullptr;  // this object's child, shown while on
    engine::Text* label = nullptr;

    void awake() override;
    void applyTexts() override;
    void update() override;

    void setVisible(bool on);
    bool visible() const;
    // The last average shown, 0 before the first.
    int framesPerSecond() const { return mShown; }

  private:
    float mSeconds = 0.0f;
    int mFrames = 0;
    int mShown = 0;
};

}  // namespace game
