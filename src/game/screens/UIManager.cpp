/*
 * Loads the game data at start-up and writes the diamond balance to the counters.
 */
#include "game/screens/UIManager.h"

#include "engine/Format.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"

namespace game {

UIManager::UIManager() : mGameData(&GameData::getInstance()) {}

void UIManager::awake() {
    // The data must be initialised before the balance is read for the first display.
    mGameData->initData();
    setDiamond(mGameData->getDiamond());
}

void UIManager::start() {
    scene().time().targetFrameRate = 60;
}

void UIManager::setDiamond(int diamond) {
    // Formatted once for all counters.
    const std::string s = engine::toDecimal(static_cast<std::int64_t>(diamond));
    for (engine::Text* t : diamondTexts) {
        if (t) t->text = s;
    }
}

}  // namespace game
