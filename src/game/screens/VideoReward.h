#pragma once

namespace game {

class Effect;
class GameConfig;
class GameData;
class UIManager;

// Pays what one watched rewarded advert is worth: the diamonds go on the record, which is saved,
// the counters show the new sum and diamonds fly from the middle to the counter. Sounds and
// closing the screen that asked are the caller's.
void payVideoReward(GameData& data, const GameConfig& config, UIManager* uiMgr, Effect* effect);

// Thirty diamonds fly from the middle of the screen to the diamond counter (a paid reward or
// gift).
void flyDiamondsToCounter(Effect* effect);

}  // namespace game
