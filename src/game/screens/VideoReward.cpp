/*
 * Pays the diamonds for a watched advert and plays their flight to the counter.
 */
#include "game/screens/VideoReward.h"

#include "engine/Math.h"
#include "game/actors/Effect.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {
// From the middle of the screen to the front end's diamond counter.
constexpr engine::Vec3 kFlyFrom{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kFlyTo{-310.0f, 590.0f, 0.0f};
constexpr int kFlyCount = 30;
}  // namespace

// The balance is added and saved before anything is shown, so the counter already has the new
// total when the flight starts. Without uiMgr or effect the payment still stands.
void payVideoReward(GameData& data, const GameConfig& config, UIManager* uiMgr, Effect* effect) {
    data.mData.mDiamond = addDiamonds(data.mData.mDiamond, config.getVideoReward());
    data.saveData();
    if (uiMgr) uiMgr->setDiamond(data.mData.mDiamond);
    flyDiamondsToCounter(effect);
}

void flyDiamondsToCounter(Effect* effect) {
    if (effect) effect->playFlyDiamond(kFlyFrom, kFlyTo, kFlyCount);
}

}  // namespace game
