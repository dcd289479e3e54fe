/*
 * Builds a grid of level entries and turns the saved progress into their states. awake creates the
 * entries once; init recomputes the states from the number of levels passed, scrolls to the next
 * level and plays the appear state. A click goes from the item to onBtnClick, which turns locked
 * levels away, and goGame records the choice and starts the match. Entry i of mItems stands for
 * level i + 1, and the index arithmetic relies on that.
 */
#include "game/screens/LevelSelect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/GameMode.h"
#include "game/data/Texts.h"
#include "game/match/Logic.h"
#include "game/screens/Cover.h"
#include "game/screens/LevelItem.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {
constexpr int kColumns = 4;
}

LevelSelect::LevelSelect()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void LevelSelect::awake() {
    applyTexts();
    if (!scrollView || !scrollView->content) return;
    const int n = mGameConfig->getLevelCount();
    // Rounded up so that a part-filled last row gets its full height: 10 levels give 2.5, so 3
    // rows and 510 units. The 0.25 must stay in step with kColumns.
    const int rows = static_cast<int>(std::ceil(static_cast<float>(n) * 0.25f));
    scrollView->contentSize = {scrollView->viewportSize.x, static_cast<float>(rows) * kCell};
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = scene().instantiate(levelItemTemplate, scrollView->content);
        LevelItem* item = o ? o->getComponent<LevelItem>() : nullptr;
        // Without a LevelItem the object is no use, so it is destroyed and building stops; the
        // entries made so far stay.
        if (!item) {
            scene().destroy(o);
            break;
        }
        // Cell centres, with y running downwards: i = 5 is column 1, row 1, at (255, -255).
        o->transform().localPosition = {kCell * 0.5f + static_cast<float>(i % kColumns) * kCell,
                                        -kCell * 0.5f - static_cast<float>(i / kColumns) * kCell,
                                        0.0f};
        item->init(i + 1);
        item->setClickListener([this](int level) { onBtnClick(level); });
        mItems.push_back(item);
    }
}

void LevelSelect::applyTexts() {
    if (title) title->text = Texts::current().level_title;
}

void LevelSelect::init() {
    // For the level mode the stored best score is used as the number of levels passed; it is
    // rounded to compare with indexes.
    const int passed = engine::roundToInt(mGameData->getMaxScore(toNumber(GameMode::Level)));
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const bool reward = isRewardLevel(level);
        const int at = static_cast<int>(i);
        // With 3 passed, indexes 0 to 2 are passed, index 3 (level 4) is next and the rest stay
        // locked at 0. Reward levels take 3 and 4 in place of 1 and 2.
        int state = 0;
        if (at == passed) {
            state = reward ? 3 : 1;
        } else if (at < passed) {
            state = reward ? 4 : 2;
        }
        mItems[i]->setState(state, reward);
        mItems[i]->setMaxScore(mGameData->getLevelMaxScore(level));
    }
    // The level to play next is in view when the list opens.
    if (LevelItem* next = nextItem(); next && scrollView) {
        // This is the entry's centre, so half a cell either way gives its edges: a centre at -255
        // spans -170 to -340.
        const float y = next->transform().localPosition.y;
        scrollView->scrollToShow(y + kCell * 0.5f, y - kCell * 0.5f, kCell * 0.25f);
    }
    if (animator && animator->findState(kAppearState)) animator->play(kAppearState);
}

// At most one entry is next, since a single index can equal the passed count. Before init has run
// the states are still 0 and the result is null.
LevelItem* LevelSelect::nextItem() const {
    for (LevelItem* item : mItems) {
        if (item->getState() == 1 || item->getState() == 3) return item;
    }
    return nullptr;
}

void LevelSelect::onBtnClose() {
    gameObject().setActive(false);
    if (cover) cover->gameObject().setActive(true);
}

void LevelSelect::onBtnClick(int level) {
    // Checked before level - 1 is used as an index, so 0 or a level past the last entry does
    // nothing.
    if (level < 1 || static_cast<std::size_t>(level) > mItems.size()) return;
    const int state = mItems[static_cast<std::size_t>(level - 1)]->getState();
    if (state <= 0) return;
    if (state == 4) {
        // Replaying a passed reward level costs an advert watched to the end.
        mSdkMgr->playRewardVideoAd([this, level](int code) {
            // An answer that arrives after the list was left starts nothing behind the
            // player's back.
            if (code == 1 && isActiveAndEnabled()) goGame(level);
        });
        return;
    }
    goGame(level);
}

void LevelSelect::goGame(int level) {
    // The choice is stored before logic->init runs, so the match starts with it already in
    // GameData.
    mGameData->setSelectLevel(level);
    gameObject().setActive(false);
    if (logic) logic->init();
}

}  // namespace game
