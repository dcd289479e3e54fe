/*
 * Plays the show state when the hooks missed at least one frame since last running.
 */
#include "game/scene/AppearOnShow.h"

#include "engine/Scene.h"
#include "engine/ui/Animator.h"

namespace game {

void AppearOnShow::check() {
    const long frame = scene().time().frameCount;
    if (frame > mLastFrame + 1 && animator) animator->play(kState);
    mLastFrame = frame;
}

}  // namespace game
