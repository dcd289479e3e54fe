#include "game/hud/GameUITimeTip.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace game {

void GameUITimeTip::update() {
    // Hooks do not run while the object is hidden, so a gap in the frames means it was shown
    // again: by the controller after hide(), or after someone else hid it.
    const long frame = scene().time().frameCount;
    const bool shownAgain = mWasHidden || frame != mLastFrame + 1;
    mLastFrame = frame;
    if (shownAgain) {
        play();
        return;
    }
    if (replayOnChange && replayOnChange->text != mLastText) play();
}

void GameUITimeTip::play() {
    mWasHidden = false;
    if (replayOnChange) mLastText = replayOnChange->text;
    if (animator) animator->play(state);
}

void GameUITimeTip::hide() {
    mWasHidden = true;
    gameObject().setActive(false);
}

}  // namespace game
