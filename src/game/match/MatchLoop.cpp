#include "game/match/MatchLoop.h"

#include "game/data/GameData.h"

namespace game {

void MatchLoop::begin() {
    GameData& data = GameData::getInstance();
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
    if (onMatchEnd) onMatchEnd(logic->lastSummary());
    if (!done()) begin();
}

}  // namespace game
