/*
 * Shows a newly won skin and counts down in update until the popup hides itself; each init
 * restarts the count.
 */
#include "game/screens/SkinGetTip.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/Texts.h"

namespace game {

namespace {
constexpr const char* kAppearState = "ani_UI_skinTips_appare";
constexpr float kShowSeconds = 3.0f;
}  // namespace

SkinGetTip::SkinGetTip() : mGameConfig(&GameConfig::getInstance()) {}

void SkinGetTip::awake() {
    applyTexts();
}

void SkinGetTip::applyTexts() {
    if (desc) desc->text = Texts::current().skinGet_desc;
}

// Call it right after activating the popup: mTime starts at 0 and is spent after a showing, so
// without init the next update hides it again.
void SkinGetTip::init(int skinId) {
    if (skin) skin->sprite = scene().resources().sprite(mGameConfig->getSkinFileName(skinId, 0));
    if (animator) animator->play(kAppearState);
    mTime = kShowSeconds;
}

void SkinGetTip::update() {
    mTime -= scene().time().deltaTime;
    if (mTime <= 0.0f) gameObject().setActive(false);
}

}  // namespace game
