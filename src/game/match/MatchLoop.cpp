#include "game/match/MatchLoop.h"

#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"

namespace game {

void MatchLoop::begin() {
    GameData& data = GameData::getInstance();
    // Skin 1 has no colour until the main menu picks a variant; pick one the way it does.
    if (data.getSelectSkinId() == 1 && data.getSelectSkinIndex() == 0) {
        data.setSelectSkinIndex(Tools::getInstance().random(1, GameConfig::kSkinOneVariants + 1));
    }
    data.setSelectMode(mode);
    if (mode == 3) data.setSelectLevel(level);
    logic->init();
}

void MatchLoop::start() {
    if (logic && matches != 0) begin();
}

void MatchLoop::lateUpdate() {
    if (!logic || logic->matchesPlayed() == mSeenEnds) return;
    mSeenEnds = logic->matchesPlayed();
    ++mFinished;
    if (onMatchEnd) onMatchEnd(logic->lastResult());
    if (!done()) begin();
}

}  // namespace game
