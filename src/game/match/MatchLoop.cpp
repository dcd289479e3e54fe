/*
 * Runs matches back to back by watching the match controller's count of matches played. A change
 * in that count is reported once and puts the loop into a waiting state, which ends when the end
 * screens are closed and the controller is idle. Only then may the next match begin.
 */
#include "game/match/MatchLoop.h"

#include "engine/GameObject.h"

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
    if (toGameMode(mode) == GameMode::Level) data.setSelectLevel(level);
    logic->init();
}

bool MatchLoop::endScreensShown() const {
    for (const engine::GameObject* o : endScreens) {
        if (o && o->activeInHierarchy()) return true;
    }
    return false;
}

void MatchLoop::start() {
    if (logic && matches != 0) begin();
}

void MatchLoop::lateUpdate() {
    if (!logic) return;
    if (logic->matchesPlayed() != mSeenEnds) {
        mSeenEnds = logic->matchesPlayed();
        ++mFinished;
        mWaiting = true;
        if (onMatchEnd) onMatchEnd(logic->lastResult());
    }
    if (!mWaiting || endScreensShown() || logic->isInit() || logic->isUpdateEnable()) return;
    mWaiting = false;
    // With matches at 3, the third end makes 3 >= 3 and the loop stops; a negative count never
    // stops it.
    if (goOn && !(matches >= 0 && mFinished >= matches)) begin();
}

}  // namespace game
