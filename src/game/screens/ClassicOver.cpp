#include "game/screens/ClassicOver.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/TextCfg.h"
#include "game/sdk/SdkManager.h"

namespace game {

ClassicOver::ClassicOver()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mTextCfg(&TextCfg::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void ClassicOver::awake() {}

void ClassicOver::setUserSkin(int /*userSkinId*/, int /*userSkinIndex*/) {}

void ClassicOver::setPlayers(const std::array<std::string, 3>& /*names*/,
                             const std::array<int, 3>& /*skinIds*/,
                             const std::array<int, 3>& /*skinIndexs*/) {}

void ClassicOver::setRank(int /*rank*/) {}

void ClassicOver::onBtnClose() {}

}  // namespace game
