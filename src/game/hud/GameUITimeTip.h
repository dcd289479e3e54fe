#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

// A time warning that takes itself off the screen: its short animation plays each time the
// warning is shown and ends by calling hide().
class GameUITimeTip final : public engine::Component {
  public:
    engine::Animator* animator = nullptr;  // on this object; its end event is bound to hide()
    std::string state;                     // the state played on showing
    // Optional: the animation starts over whenever this label's text changes (the countdown
    // number pulses with every second instead of fading out under a still-running clock).
    engine::Text* replayOnChange = nullptr;

    void update() override;
    void hide();

  private:
    void play();

    long mLastFrame = -2;    // the frame of the last update while shown
    bool mWasHidden = true;  // hide() ran since the last play
    std::string mLastText;
};

}  // namespace game
