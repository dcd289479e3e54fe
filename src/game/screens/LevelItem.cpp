#include "game/screens/LevelItem.h"

#include <cstdint>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
const engine::Sprite* spriteAt(const std::vector<const engine::Sprite*>& sprites, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < sprites.size()
               ? sprites[static_cast<std::size_t>(i)]
               : nullptr;
}
}  // namespace

void LevelItem::init(int level) {
    mLevel = level;
    if (levelTxt) levelTxt->text = engine::toDecimal(static_cast<std::int64_t>(level));
}

void LevelItem::setState(int state, bool isRewardLevel) {
    mState = state;
    if (bg) bg->sprite = spriteAt(bgTextrues, state == 0 && isRewardLevel ? 3 : state);
    if (levelTxt) levelTxt->gameObject().setActive(!isRewardLevel);
    // A best result means something only on a level that can be played and scores one.
    const bool scored = !isRewardLevel && state != 0;
    if (maxScoreTxt) maxScoreTxt->gameObject().setActive(scored);
    if (scoreBar) scoreBar->gameObject().setActive(scored);
    // A locked reward level keeps the next one's background, so the lock must say it.
    if (lockOverlay) lockOverlay->setActive(state == 0);
}

void LevelItem::setMaxScore(float score) {
    if (maxScoreTxt) maxScoreTxt->text = engine::toDecimal(score);
    if (scoreBar) scoreBar->setFill(score / 100.0f);
}

void LevelItem::onBtnClick() {
    if (mClickListener) mClickListener(mLevel);
}

}  // namespace game
