#include "game/screens/SkinGetTip.h"

#include "game/data/GameConfig.h"
#include "game/data/TextCfg.h"

namespace game {

SkinGetTip::SkinGetTip()
    : mGameConfig(&GameConfig::getInstance()),
      mTextCfg(&TextCfg::getInstance()) {}

void SkinGetTip::awake() {}

void SkinGetTip::init(int /*skinId*/) {}

void SkinGetTip::update() {}

}  // namespace game
