#include "game/screens/DiamondGift.h"

#include "game/data/GameData.h"
#include "game/sdk/SdkManager.h"

namespace game {

DiamondGift::DiamondGift()
    : mGameData(&GameData::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void DiamondGift::setDiamond(int /*diamond*/) {}

void DiamondGift::playBtnShow() {}

void DiamondGift::onBtnGet() {}

void DiamondGift::lateUpdate() {}

void DiamondGift::setDownTime(float /*time*/) {}

}  // namespace game
