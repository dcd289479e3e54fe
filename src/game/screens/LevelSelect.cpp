#include "game/screens/LevelSelect.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/TextCfg.h"
#include "game/sdk/SdkManager.h"

namespace game {

LevelSelect::LevelSelect()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()),
      mTextCfg(&TextCfg::getInstance()) {}

void LevelSelect::awake() {}

void LevelSelect::init() {}

void LevelSelect::onBtnClose() {}

void LevelSelect::onBtnClick(int /*level*/) {}

void LevelSelect::goGame(int /*level*/) {}

}  // namespace game
