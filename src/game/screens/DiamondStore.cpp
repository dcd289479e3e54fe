#include "game/screens/DiamondStore.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/sdk/SdkManager.h"

namespace game {

DiamondStore::DiamondStore()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      sdkMgr(&SdkManager::getInstance()) {}

void DiamondStore::onBtnAd() {}

void DiamondStore::onBtnClose() {}

void DiamondStore::lateUpdate() {}

}  // namespace game
