#include "game/screens/Skin.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/TextCfg.h"
#include "game/sdk/SdkManager.h"

namespace game {

Skin::Skin()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()),
      mTextCfg(&TextCfg::getInstance()) {}

void Skin::awake() {}

void Skin::init() {}

void Skin::onBtnUnlockSkinByCoin() {}

void Skin::onBtnUnlockSkinByAd() {}

void Skin::onBtnAd() {}

void Skin::onBtnClose() {}

void Skin::onClose() {}

int Skin::getTaskProgress(int /*skinId*/) const { return 0; }

void Skin::setTaskShow(int /*skinId*/, bool /*isUnlock*/) {}

void Skin::onClickSkin(int /*skinId*/) {}

void Skin::onSkinUse(int /*skinId*/) {}

void Skin::onSkinUnlock(int /*skinId*/) {}

void Skin::onSkinGetTip(int /*skinId*/) {}

void Skin::onDiamondStore() {}

}  // namespace game
