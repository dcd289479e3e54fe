#include "game/screens/LevelItem.h"


namespace game {

void LevelItem::init(int /*level*/) {}

void LevelItem::setState(int /*state*/, bool /*isRewardLevel*/) {}

void LevelItem::setMaxScore(float /*score*/) {}

void LevelItem::onBtnClick() {}

}  // namespace game
