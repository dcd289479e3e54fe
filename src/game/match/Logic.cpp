/*
 * Takes a match from setup, through a loading phase spread over frames, into per-frame play. init
 * chooses between plant field and city by the mode's rules and raises mIsInit; lateUpdate then
 * runs updateInit until the map is ready, and startGame raises mUpdateEnable. From there each
 * frame moves the holes first, then the clock and the plant guide.
 */
#include "game/match/Logic.h"

#include <algorithm>
#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/actors/Hole.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/Loading.h"
#include "game/sdk/SdkManager.h"

namespace game {

using engine::Vec3;

Logic::Logic()
    : mGameData(&GameData::getInstance()),
      mTools(&Tools::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void Logic::awake() {}

// mFrozen is not tested here, unlike in lateUpdate: plants are submitted frame by frame, so a
// paused field has to go on drawing to stay visible.
void Logic::update() {
    if (mUpdateEnable && mMode == GameMode::Level) drawLevel();
}

void Logic::init() {
    mMode = toGameMode(mGameData->getSelectMode());
    mLevel = mGameData->getSelectLevel();
    mLevelReward = 0;
    mIsRewardLevel = mMode == GameMode::Level && game::isRewardLevel(mLevel);
    mRules = modeRules(mMode, mIsRewardLevel);

    // The scale has to be set before the grid below, which multiplies it into the map size: a mesh
    // 8 units wide gives 40 cells across on an ordinary level and 80 on a reward level.
    if (mRules.plantField && levelMap) {
        const float s = mIsRewardLevel ? 10.0f : 5.0f;
        levelMap->transform().localScale = {s, 1.0f, s};
    }

    mLevelProgress = 100;
    mUpdateEnable = false;
    mIsInit = true;
    mClock.reset(mRules.clockSeconds);

    engine::Transform* cam = mainCamera ? &mainCamera->transform() : nullptr;
    if (mainCamera) mainCamera->fieldOfView = fieldOfView;
    engine::Vec3 size(0.0f);
    if (mRules.plantField) {
        if (map) map->gameObject().setActive(false);
        if (levelMap) levelMap->gameObject().setActive(true);
        if (classicLight) classicLight->setActive(false);
        if (levelLight) levelLight->setActive(true);
        size = levelMap ? levelMap->size * levelMap->transform().localScale : engine::Vec3(0.0f);
        // Cells of about one world unit.
        mGrid.setUp(size, engine::floorToInt(size.x), engine::floorToInt(size.z));
    } else {
        if (map) map->gameObject().setActive(true);
        if (levelMap) levelMap->gameObject().setActive(false);
        if (classicLight) classicLight->setActive(true);
        if (levelLight) levelLight->setActive(false);
        size = map ? map->worldBounds().size : engine::Vec3(0.0f);
        // The city always gets 4 by 4 cells, whatever the map's size, laid out before updateInit
        // creates the buildings.
        mGrid.setUp(size, 4, 4);
        mCity.reset(mGrid);
    }
    if (cam) {
        cam->localEulerAngles = mRules.cameraAngles;
        cam->localPosition = cameraOffset(mRules, 0);
    }
    if (mainCamera) mainCamera->gameObject().setActive(true);

    // Cleared before the map is set up, because startGame adds the city's mass to these totals
    // instead of assigning it.
    mAllMass = mCurMass = mRemineMass = 0;

    if (mRules.plantField) {
        initLevelMap();
        initFences();
    } else {
        initClassicMap();
    }

    if (loading) {
        loading->gameObject().setActive(true);
        loading->init();
        // The total is the start of the same countdown that updateInit reports: level steps for a
        // field, waiting records for a city.
        loading->setTotal(mRules.plantField ? mLevelProgress : static_cast<int>(mCity.pending.size()));
    }
    mMatchFrames = 0;
    mMatchSeconds = 0.0f;
    mPlantArrow = engine::Vec3(0.0f);
    mPilotAim = engine::Vec3(0.0f);
}

void Logic::lateUpdate() {
    if (mFrozen) return;
    if (mUpdateEnable) {
        ++mMatchFrames;
        mMatchSeconds += scene().time().deltaTime;
        updateHolePos();
        // The hole pass can end the match, so the flag is read again; otherwise an ended match
        // would still get a clock tick.
        if (mUpdateEnable) updateTime();
        updatePlantGuide();
    } else if (mIsInit) {
        updateInit();
    }
}

// A field only counts mLevelProgress down, one step a frame, and starts on the frame it reaches 0.
// A city creates up to 100 buildings a frame: 250 records leave 150, then 50, then 0, and the
// fourth frame, finding none, starts the match.
void Logic::updateInit() {
    if (mRules.plantField) {
        --mLevelProgress;
        if (loading) loading->setProgress(mLevelProgress);
        if (mLevelProgress > 0) return;
    } else {
        auto& pending = mCity.pending;
        const size_t n = pending.size();
        if (n >= 1) {
            const size_t k = std::min<size_t>(n, 100);
            for (size_t t = 0; t < k; ++t) {
                // Works from the last record backwards so that the resize below simply cuts off
                // the finished tail. Records are dropped only after the loop, since createBuild
                // receives a reference into this list.
                createBuild(pending[n - 1 - t]);
            }
            pending.resize(n - k);
            if (loading) loading->setProgress(static_cast<int>(n - k));
            return;
        }
    }
    mIsInit = false;
    startGame();
}

void Logic::startGame() {
    if (loading) loading->gameObject().setActive(false);
    if (gameUI) gameUI->gameObject().setActive(true);
    initUI();
    mBuildingsSwallowed = 0;
    initHoles();
    // Follows initHoles because the ranking needs the holes in place; Clear mode goes without it.
    if (mMode != GameMode::Clear) refreshRank();
    if (mRules.plantField) {
        if (mainCamera && mRules.tiltOnStart) {
            mainCamera->transform().localEulerAngles = mRules.startAngles;
            mainCamera->transform().localPosition = cameraOffset(mRules, 0);
        }
        mUpdateEnable = true;
        return;
    }
    // Measured only now that every building exists. This also sets maxReach, which the hole pass
    // relies on, so it comes before play is enabled.
    const int mass = mCity.measure();
    mAllMass += mass;
    mRemineMass += mass;
    mUpdateEnable = true;
}

void Logic::initUI() {
    if (!gameUI) return;
    gameUI->init(mMode, mIsRewardLevel);
    gameUI->setDownTime(engine::roundToInt(mClock.downTime));
}

void Logic::updateTime() {
    // Without a running clock this method gives no warnings, drops no timed box and counts down no
    // buff.
    if (!mRules.clockRuns) return;
    const ClockTick t = mClock.tick(scene().time().deltaTime);
    if (t.timeUp) {
        onGameOver();
        if (gameUI) gameUI->setDownTime(0);
        // Leaves at once, so that no tip is shown and no box dropped for a match that is over.
        return;
    }
    // Rounded to the nearest second, so 9.6 shows as 10 and 9.4 as 9.
    const int shown = engine::roundToInt(mClock.downTime);
    if (gameUI) {
        gameUI->setDownTime(shown);
        if (t.warning != 0) gameUI->showTimeTip(t.warning);
        if (t.warning == 3) gameUI->setDownTimeTip(shown);
    }
    if (t.boxDue) {
        if (audioPlayer) audioPlayer->playPlane();
        addBox(3);
        if (gameUI) gameUI->showPlane();
    }
    // The tick on which a buff ends hides its tip; on other ticks a running buff refreshes its
    // time. The two buffs are handled apart, so both tips can show together.
    if (gameUI && t.scoreBuffEnded) {
        gameUI->setTipScoreVisible(false);
    } else if (gameUI && mClock.isScoreBuff) {
        gameUI->setTipScoreTime(mClock.scoreBuffTime);
    }
    if (gameUI && t.speedBuffEnded) {
        gameUI->setTipSpeedVisible(false);
    } else if (gameUI && mClock.isSpeedBuff) {
        gameUI->setTipSpeedTime(mClock.speedBuffTime);
    }
}

// Touches only the clock; the HUD tip picks the time up in updateTime.
void Logic::setScoreBuff(float seconds) {
    mClock.addScoreBuff(seconds);
}

void Logic::setSpeedBuff(float seconds) {
    mClock.addSpeedBuff(seconds);
}

}  // namespace game
