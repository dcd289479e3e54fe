#include "game/screens/Cover.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/TextCfg.h"
#include "game/data/Tools.h"
#include "game/sdk/SdkManager.h"

namespace game {

Cover::Cover()
    : mGameData(&GameData::getInstance()),
      mTools(&Tools::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()),
      mTextCfg(&TextCfg::getInstance()) {}

void Cover::awake() {}

void Cover::init() {}

void Cover::onInputField() {}

void Cover::onSignIn() {}

void Cover::onBtnBuffSpeed() {}

void Cover::onBtnBuffScore() {}

void Cover::onBtnPlay() {}

void Cover::onMode() {}

void Cover::onBtnSkin() {}

void Cover::onBtnAd() {}

void Cover::refreshBuffSpeed() {}

void Cover::refreshBuffScore() {}

void Cover::onUpBuffSpeed() {}

void Cover::onUpBuffScore() {}

void Cover::onDiamondStore() {}

}  // namespace game
