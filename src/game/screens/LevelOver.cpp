#include "game/screens/LevelOver.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/TextCfg.h"
#include "game/sdk/SdkManager.h"

namespace game {

LevelOver::LevelOver()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mTextCfg(&TextCfg::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void LevelOver::awake() {}

void LevelOver::setRank(int /*rank*/) {}

void LevelOver::setUserName(const std::string& /*n*/) {}

void LevelOver::setUserSkin(int /*skinId*/, int /*skinIndex*/) {}

void LevelOver::setScore(float /*score*/) {}

void LevelOver::onBtnClose() {}

}  // namespace game
