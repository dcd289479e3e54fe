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
#include "game/match/ResultHandover.h"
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
}  // namespace

void Logic::onGameOver() {
    if (!mUpdateEnable && !mIsInit) return;  // idle: the match has ended already
    setFrozen(false);                        // what it froze is about to be destroyed
    const bool played = mUpdateEnable;
    mUpdateEnable = false;
    mIsInit = false;

    if (played) {
        mLastResult = MatchResult{};
        mLastResult.mode = toNumber(mMode);
        mLastResult.level = mLevel;
        mLastResult.isRewardLevel = mIsRewardLevel;
        mLastResult.frames = mMatchFrames;
        mLastResult.seconds = mMatchSeconds;
        mLastResult.allMass = mAllMass;
        mLastResult.curMass = mCurMass;
        mLastResult.remineMass = mRemineMass;
        mLastResult.buildingsSwallowed = mBuildingsSwallowed;
        // Read before the mode's hand-over writes this match's result into the record.
        if (mMode == GameMode::Clear) {
            mLastResult.previousBest = mGameData->getMaxScore(toNumber(GameMode::Clear));
        } else if (mMode == GameMode::Level && !mIsRewardLevel) {
            mLastResult.previousBest = mGameData->getLevelMaxScore(mLevel);
        }
        for (const Hole* h : rankedHoles()) {
            mLastResult.ranking.push_back({h->getId(), h->getName(), h->getLevel(), h->getAllExp(),
                                           h->getSkinId(), h->getSkinIndex()});
        }
        bool handed = true;
        if (mMode == GameMode::Level) {
            if (mIsRewardLevel) {
                onRewardLevelOver();
            } else {
                onLevelOver();
            }
        } else if (mMode == GameMode::Clear) {
            onClearOver();
        } else if (mMode == GameMode::Classic) {
            onClassicOver();
        } else {
            handed = false;
        }
        ++mMatchesPlayed;
        // Stored now rather than only when the gift is collected, so that a game closed on the
        // result screen keeps its results. The gift's diamonds are still paid on collection,
        // and until then kept beside the record as the player's.
        if (handed) {
            mGameData->setPendingGift(mLastResult.gift);
            mGameData->saveData();
        }
    } else if (loading) {
        loading->gameObject().setActive(false);  // given up while building: nothing to show
    }

    clearMatchObjects();
}

void Logic::clearMatchObjects() {
    if (mRules.plantField) {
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
    int rank = 0;
    for (size_t i = 0; i < mLastResult.ranking.size(); ++i) {
        if (mLastResult.ranking[i].id != 0) continue;
        rank = static_cast<int>(i) + 1;
        break;
    }
    mGameData->setMaxScore(toNumber(GameMode::Classic), static_cast<float>(rank));
    if (rank == 1) mGameData->setClassicWinCount(mGameData->getClassicWinCount() + 1);
    mLastResult.rank = rank;
    mLastResult.gift = resultGift(GameMode::Classic, rank, 0.0f);

    hideHud();
    show(classicOver);
    if (classicOver) handClassicResult(*classicOver, mLastResult);
    mSdkMgr->playNativeAd(1);
}

void Logic::onClearOver() {
    const float score = cutPercent(mCurMass, mAllMass);
    mGameData->setMaxScore(toNumber(GameMode::Clear), score);
    mGameData->setClearCount(mGameData->getClearCount() + 1);
    mLastResult.score = score;
    mLastResult.gift = resultGift(GameMode::Clear, 0, score);

    hideHud();
    show(clearOver);
    if (clearOver) handClearResult(*clearOver, mLastResult);
    mSdkMgr->playNativeAd(1);
}

void Logic::onRewardLevelOver() {
    // A reward level always counts as passed.
    mGameData->setMaxScore(toNumber(GameMode::Level), static_cast<float>(mLevel));
    mLastResult.diamonds = mLevelReward;
    mLastResult.gift = mLevelReward;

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
    if (rank == 1) mGameData->setMaxScore(toNumber(GameMode::Level), static_cast<float>(mLevel));
    const float score = cutPercent(mCurMass, mAllMass);
    mGameData->setLevelMaxScore(mLevel, score);
    mLastResult.rank = rank;
    mLastResult.score = score;
    mLastResult.gift = resultGift(GameMode::Level, rank, 0.0f);

    if (levelOver) handLevelResult(*levelOver, mLastResult);
    mSdkMgr->playNativeAd(1);
}

}  // namespace game
