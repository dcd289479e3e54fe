#include "game/screens/SkinItem.h"

#include "game/data/GameConfig.h"

namespace game {

SkinItem::SkinItem()
    : mGameConfig(&GameConfig::getInstance()) {}

void SkinItem::setId(int /*id*/) {}

void SkinItem::resetShow() {}

void SkinItem::onBtnClick() {}

}  // namespace game
