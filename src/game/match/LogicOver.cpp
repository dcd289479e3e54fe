// The end of a match: the mode's result, the record's best results and counters, the hand-off
// from the HUD to the result screen (or straight to the gift after a reward level), and the
// clean-up that leaves the controller idle.
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/actors/Hole.h"
#include "game/data/GameData.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/LevelOver.h"
#include "game/screens/Loading.h"
#include "game/screens/ResultMath.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {
void show(engine::Component* screen) {
    if (screen) screen->gameObject().setActive(true);
}

// The gift the screens after this match offer (the same sums as theirs).
int giftOf(const MatchResult& r) {
    if (r.mode == 3 && r.isRewardLevel) return r.diamonds;
    return r.mode == 2 ? giftForScore(r.score) : giftForRank(r.rank);
}
}  // namespace

void Logic::onGameOver() {
    if (!mUpdateEnable && !mIsInit) return;  // idle: the match has ended already
    setFrozen(false);                        // what it froze is about to be destroyed
    const bool played = mUpdateEnable;
    mUpdateEnable = false;
    mIsInit = false;

    if (played) {
        mLastResult = MatchResult{};
        mLastResult.mode = mMode;
        mLastResult.level = mLevel;
        mLastResult.isRewardLevel = mIsRewardLevel;
        mLastResult.frames = mMatchFrames;
        mLastResult.seconds = mMatchSeconds;
        mLastResult.allMass = mAllMass;
        mLastResult.curMass = mCurMass;
        mLastResult.remineMass = mRemineMass;
        mLastResult.buildingsSwallowed = mBuildingsSwallowed;
        for (const Hole* h : rankedHoles()) {
            mLastResult.ranking.push_back({h->getId(), h->getName(), h->getLevel(), h->getAllExp(),
                                           h->getSkinId(), h->getSkinIndex()});
        }
        bool handed = true;
        if (mMode == 3) {
            if (mIsRewardLevel) {
                onRewardLevelOver();
            } else {
                onLevelOver();
            }
        } else if (mMode == 2) {
            onClearOver();
        } else if (mMode == 1) {
            onClassicOver();
        } else {
            handed = false;
        }
        ++mMatchesPlayed;
        // Stored now rather than only when the gift is collected, so that a game closed on the
        // result screen keeps its results. The gift's diamonds are still paid on collection,
        // and until then kept beside the record as the player's.
        if (handed) {
            mGameData->setPendingGift(giftOf(mLastResult));
            mGameData->saveData();
        }
    } else if (loading) {
        loading->gameObject().setActive(false);  // given up while building: nothing to show
    }

    clearMatchObjects();
}

void Logic::clearMatchObjects() {
    if (mMode == 3) {
        clearLevelBuild();
    } else {
        clearBuilds();
    }
    clearHoles();
    clearBoxs();
    clearFences();
}

void Logic::hideHud() {
    if (gameUI) gameUI->gameObject().setActive(false);
}

void Logic::onClassicOver() {
    const std::vector<Hole*> sorted = rankedHoles();
    std::array<std::string, 3> names{};
    std::array<int, 3> skinIds{};
    std::array<int, 3> skinIndexs{};
    for (size_t i = 0; i < sorted.size() && i < 3; ++i) {
        names[i] = sorted[i]->getName();
        skinIds[i] = sorted[i]->getSkinId();
        skinIndexs[i] = sorted[i]->getSkinIndex();
    }
    int userSkinId = 1, userSkinIndex = 0, rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i]->getId() != 0) continue;
        userSkinId = sorted[i]->getSkinId();
        userSkinIndex = sorted[i]->getSkinIndex();
        rank = static_cast<int>(i) + 1;
        break;
    }
    mGameData->setMaxScore(1, static_cast<float>(rank));
    if (rank == 1) mGameData->setClassicWinCount(mGameData->getClassicWinCount() + 1);
    mLastResult.rank = rank;

    hideHud();
    show(classicOver);
    if (classicOver) {
        classicOver->setUserSkin(userSkinId, userSkinIndex);
        classicOver->setPlayers(names, skinIds, skinIndexs);
        classicOver->setRank(rank);
    }
    mSdkMgr->playNativeAd(1);
}

void Logic::onClearOver() {
    const Hole* hero = holes.empty() ? nullptr : holes[0];
    const float score = cutPercent(mCurMass, mAllMass);
    mGameData->setMaxScore(2, score);
    mGameData->setClearCount(mGameData->getClearCount() + 1);
    mLastResult.score = score;

    hideHud();
    show(clearOver);
    if (clearOver) {
        clearOver->init();
        clearOver->setUserName(hero ? hero->getName() : mGameData->getUserName());
        clearOver->setUserSkin(hero ? hero->getSkinId() : 1, hero ? hero->getSkinIndex() : 0);
        clearOver->setScore(score);
    }
    mSdkMgr->playNativeAd(1);
}

void Logic::onRewardLevelOver() {
    // A reward level always counts as passed.
    mGameData->setMaxScore(3, static_cast<float>(mLevel));
    mLastResult.diamonds = mLevelReward;

    hideHud();
    show(diamondGift);
    if (diamondGift) diamondGift->setDiamond(mLevelReward);
    mSdkMgr->playNativeAd(1);
}

void Logic::onLevelOver() {
    hideHud();
    show(levelOver);

    const Hole* hero = holes.empty() ? nullptr : holes[0];
    mGameData->setLevelCount(mGameData->getLevelCount() + 1);
    // Equal totals count in the hero's favour.
    int rank = 0;
    if (hero) {
        const int total = hero->getAllExp();
        rank = 1;
        for (const Hole* h : holes) {
            if (h->getAllExp() > total) ++rank;
        }
    }
    if (rank == 1) mGameData->setMaxScore(3, static_cast<float>(mLevel));
    const float score = cutPercent(mCurMass, mAllMass);
    mGameData->setLevelMaxScore(mLevel, score);
    mLastResult.rank = rank;
    mLastResult.score = score;

    if (levelOver) {
        levelOver->setUserName(hero ? hero->getName() : mGameData->getUserName());
        levelOver->setUserSkin(hero ? hero->getSkinId() : 1, hero ? hero->getSkinIndex() : 0);
        levelOver->setScore(score);
        levelOver->setRank(rank);
    }
    mSdkMgr->playNativeAd(1);
}

}  // namespace game
