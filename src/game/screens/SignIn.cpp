#include "game/screens/SignIn.h"

#include "game/data/GameData.h"
#include "game/data/Tools.h"

namespace game {

SignIn::SignIn()
    : mGameData(&GameData::getInstance()),
      mTools(&Tools::getInstance()) {}

void SignIn::awake() {}

void SignIn::onBtnGet() {}

void SignIn::onBtnClose() {}

void SignIn::refreshDays() {}

}  // namespace game
