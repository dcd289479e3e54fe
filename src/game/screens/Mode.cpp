#include "game/screens/Mode.h"

#include "game/data/GameData.h"
#include "game/data/TextCfg.h"

namespace game {

Mode::Mode()
    : mTextCfg(&TextCfg::getInstance()),
      mGameData(&GameData::getInstance()) {}

void Mode::awake() {}

void Mode::init() {}

void Mode::onBtnMode(int /*mode*/) {}

void Mode::onBtnClose() {}

void Mode::onClose() {}

}  // namespace game
