#include "game/screens/DiamondStore.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/screens/VideoReward.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {
constexpr float kGlowDegreesPerFrame = 5.0f;

void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}
}  // namespace

DiamondStore::DiamondStore()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      sdkMgr(&SdkManager::getInstance()) {}

void DiamondStore::awake() {
    applyTexts();
}

void DiamondStore::applyTexts() {
    const TextCfg& text = Texts::current();
    setText(title, text.store_title);
    setText(desc, engine::format(text.store_desc, mGameConfig->getVideoReward()));
    setText(btnAdText, text.store_btnAd);
}

void DiamondStore::onBtnAd() {
    sdkMgr->playRewardVideoAd([this](int result) {
        if (result != 1) return;
        gameObject().setActive(false);
        payVideoReward(*mGameData, *mGameConfig, uiMgr, effect);
    });
}

void DiamondStore::onBtnClose() {
    gameObject().setActive(false);
}

void DiamondStore::lateUpdate() {
    // A fixed step per frame, whatever the frame time; kept within one turn so the angle never
    // grows out of float precision while the panel stays open.
    if (!iconLight) return;
    float& z = iconLight->transform().localEulerAngles.z;
    z += kGlowDegreesPerFrame;
    if (z >= 360.0f) z -= 360.0f;
}

}  // namespace game
