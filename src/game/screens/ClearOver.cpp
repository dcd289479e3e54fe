#include "game/screens/ClearOver.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/TextCfg.h"
#include "game/sdk/SdkManager.h"

namespace game {

ClearOver::ClearOver()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mTextCfg(&TextCfg::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void ClearOver::awake() {}

void ClearOver::init() {}

void ClearOver::setUserName(const std::string& /*n*/) {}

void ClearOver::setUserSkin(int /*skinId*/, int /*skinIndex*/) {}

void ClearOver::setScore(float /*score*/) {}

void ClearOver::onBtnClose() {}

}  // namespace game
