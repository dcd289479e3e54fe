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

namespace game {

using engine::Vec3;

namespace {
const std::vector<Build*> kNoBuilds;

constexpr const char* kMapPath = "Json/map0";
constexpr const char* kTemplateFolder = "Build/";
}  // namespace

Logic::Logic()
    : mGameData(&GameData::getInstance()),
      mTools(&Tools::getInstance()),
      mGameConfig(&GameConfig::getInstance()) {}

void Logic::awake() {}

void Logic::update() {
    if (mUpdateEnable && mMode == 3) drawLevel();
}

void Logic::init() {
    mMode = mGameData->getSelectMode();
    mLevel = mGameData->getSelectLevel();
    mLevelReward = 0;
    mIsRewardLevel = mMode == 3 && mLevel % 4 == 0;

    if (mMode == 3 && levelMap) {
        const float s = mIsRewardLevel ? 10.0f : 5.0f;
        levelMap->transform().localScale = {s, 1.0f, s};
    }

    mLevelProgress = 100;
    mUpdateEnable = false;
    mIsInit = true;
    mBoxTime = 0.0f;
    mIsSpeedBuff = false;
    mSpeedBuffTime = 0.0f;
    mIsScoreBuff = false;
    mScoreBuffTime = 0.0f;
    mIsMaxSpeed = false;
    mDownTime = mIsRewardLevel ? 30.0f : 120.0f;

    engine::Transform* cam = mainCamera ? &mainCamera->transform() : nullptr;
    if (mMode == 3) {
        if (map) map->gameObject().setActive(false);
        if (levelMap) levelMap->gameObject().setActive(true);
        if (classicLight) classicLight->setActive(false);
        if (levelLight) levelLight->setActive(true);
        mMapSize =
            levelMap ? levelMap->size * levelMap->transform().localScale : engine::Vec3(0.0f);
        mMapGridL = engine::floorToInt(mMapSize.x);
        mMapGridW = engine::floorToInt(mMapSize.z);
        mLevelBuilds.assign(static_cast<size_t>(std::max(mMapGridL, 0)) * std::max(mMapGridW, 0),
                            {});
        if (cam) {
            cam->localEulerAngles = {45.0f, 37.0f, 0.0f};
            cam->localPosition = {-13.0f, 30.0f, -17.0f};
        }
    } else {
        if (map) map->gameObject().setActive(true);
        if (levelMap) levelMap->gameObject().setActive(false);
        if (classicLight) classicLight->setActive(true);
        if (levelLight) levelLight->setActive(false);
        mMapSize = map ? map->worldBounds().size : engine::Vec3(0.0f);
        mMapGridL = mMapGridW = 4;
        mStaticBuilds.assign(16, {});
        if (cam) {
            cam->localEulerAngles = {60.0f, 0.0f, 0.0f};
            cam->localPosition = {0.0f, 30.0f, -30.0f / std::tan(60.0f * engine::kDeg2Rad)};
        }
    }
    if (mainCamera) mainCamera->gameObject().setActive(true);

    mAllMass = mCurMass = mRemineMass = 0;
    mMapLeft = -mMapSize.x / 2.0f;
    mMapBehind = -mMapSize.z / 2.0f;
    mMapGridSizeL = mMapGridL > 0 ? mMapSize.x / static_cast<float>(mMapGridL) : 0.0f;
    mMapGridSizeW = mMapGridW > 0 ? mMapSize.z / static_cast<float>(mMapGridW) : 0.0f;

    if (mMode == 3) {
        initLevelMap();
        initFences();
    } else {
        initClassicMap();
    }

    if (loading) {
        loading->gameObject().setActive(true);
        loading->init();
        loading->setTotal(mMode == 3 ? mLevelProgress : static_cast<int>(mBuildDatas.size()));
    }
    mMatchFrames = 0;
    mMatchSeconds = 0.0f;
}

void Logic::lateUpdate() {
    if (mUpdateEnable) {
        ++mMatchFrames;
        mMatchSeconds += scene().time().deltaTime;
        updateHolePos();
        if (mUpdateEnable) updateTime();
    } else if (mIsInit) {
        updateInit();
    }
}

void Logic::updateInit() {
    if (mMode == 3) {
        --mLevelProgress;
        if (loading) loading->setProgress(mLevelProgress);
        if (mLevelProgress > 0) return;
    } else {
        const size_t n = mBuildDatas.size();
        if (n >= 1) {
            const size_t k = std::min<size_t>(n, 100);
            for (size_t t = 0; t < k; ++t) {
                createBuild(mBuildDatas[n - 1 - t]);
            }
            mBuildDatas.resize(n - k);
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
    if (mMode != 2) refreshRank();
    if (mMode == 3) {
        if (mainCamera) {
            mainCamera->transform().localEulerAngles = {50.0f, 37.0f, 0.0f};
            mainCamera->transform().localPosition = {-13.0f, 30.0f, -17.0f};
        }
        mUpdateEnable = true;
        return;
    }
    mMaxBuildReach = 0.0f;
    auto count = [this](Build* b) {
        const int m = b->getMass();
        mAllMass += m;
        mRemineMass += m;
        const Vec3 box = b->getBoxSize();
        mMaxBuildReach =
            std::max(mMaxBuildReach, std::sqrt(box.x * box.x / 4.0f + box.z * box.z / 4.0f));
    };
    for (Build* b : mRunBuilds)
        count(b);
    for (const auto& list : mStaticBuilds) {
        for (Build* b : list)
            count(b);
    }
    mUpdateEnable = true;
}

void Logic::initUI() {
    if (!gameUI) return;
    gameUI->init(mMode, mIsRewardLevel);
    gameUI->setDownTime(engine::roundToInt(mDownTime));
}

void Logic::updateTime() {
    if (mMode == 3 && !mIsRewardLevel) return;
    const float dt = scene().time().deltaTime;
    const float previous = mDownTime;
    mDownTime = previous - dt;
    if (!(mDownTime > 0.0f)) {
        mDownTime = 0.0f;
        onGameOver();
        if (gameUI) gameUI->setDownTime(0);
        return;
    }
    if (gameUI) {
        gameUI->setDownTime(engine::roundToInt(mDownTime));
        if (previous > 60.0f && mDownTime < 60.0f) {
            gameUI->showTimeTip(1);
        } else if (previous > 30.0f && mDownTime < 30.0f) {
            gameUI->showTimeTip(2);
        } else if (mDownTime < 10.0f) {
            gameUI->showTimeTip(3);
            gameUI->setDownTimeTip(engine::roundToInt(mDownTime));
        }
    }
    mBoxTime += dt;
    if (mBoxTime >= 50.0f) {
        if (audioPlayer) audioPlayer->playPlane();
        mBoxTime = 0.0f;
        addBox(3);
        if (gameUI) gameUI->showPlane();
    }
    if (mIsScoreBuff) {
        mScoreBuffTime -= dt;
        if (!(mScoreBuffTime > 0.0f)) {
            mScoreBuffTime = 0.0f;
            mIsScoreBuff = false;
            if (gameUI && gameUI->tipScore) gameUI->tipScore->setActive(false);
        } else if (gameUI) {
            gameUI->setTipScoreTime(mScoreBuffTime);
        }
    }
    if (mIsSpeedBuff) {
        mSpeedBuffTime -= dt;
        if (!(mSpeedBuffTime > 0.0f)) {
            mSpeedBuffTime = 0.0f;
            mIsSpeedBuff = false;
            if (gameUI && gameUI->tipSpeed) gameUI->tipSpeed->setActive(false);
        } else if (gameUI) {
            gameUI->setTipSpeedTime(mSpeedBuffTime);
        }
    }
}

void Logic::setScoreBuff(float seconds) {
    mIsScoreBuff = true;
    mScoreBuffTime += seconds;
}

void Logic::setSpeedBuff(float seconds) {
    mIsSpeedBuff = true;
    mSpeedBuffTime += seconds;
}

void Logic::onGameOver() {
    mUpdateEnable = false;
    mLastSummary = MatchSummary{mMode,    mLevel,   mMatchFrames, mMatchSeconds,
                                mAllMass, mCurMass, mRemineMass,  mBuildingsSwallowed,
                                {}};
    for (const Hole* h : rankedHoles()) {
        mLastSummary.ranking.push_back({h->getId(), h->getName(), h->getLevel(), h->getAllExp()});
    }
    ++mMatchesPlayed;
    if (mMode == 3) {
        clearLevelBuild();
    } else {
        clearBuilds();
    }
    clearHoles();
    clearBoxs();
    clearFences();
}

void Logic::initClassicMap() {
    revives.clear();
    const auto text = scene().resources().loadText(kMapPath);
    if (!text) {
        engine::log(std::string("map file '") + kMapPath +
                    "' not found; the city has no buildings");
        return;
    }
    JsonPack pack;
    std::string error;
    std::vector<std::string> warnings;
    if (!parseJsonPack(*text, pack, error, warnings)) {
        engine::log(std::string("map file '") + kMapPath + "' unreadable (" + error +
                    "); the city has no buildings");
        return;
    }
    for (const auto& w : warnings)
        engine::log(std::string("map file '") + kMapPath + "': " + w);
    revives = std::move(pack.revives);
    mBuildDatas.insert(mBuildDatas.end(), std::make_move_iterator(pack.builds.begin()),
                       std::make_move_iterator(pack.builds.end()));
}

void Logic::createBuild(const BuildData& bData) {
    const engine::ObjectTemplate* tpl =
        scene().resources().findTemplate(kTemplateFolder + bData.name);
    if (!tpl) {
        engine::log(bData.name);
        return;
    }
    engine::GameObject* object = scene().instantiate(tpl, &gameObject());
    Build* build = object ? object->getComponent<Build>() : nullptr;
    if (!build) {
        engine::log("building template '" + bData.name +
                    "' has no Build component; record dropped");
        scene().destroy(object);
        return;
    }
    build->init(bData.position, bData.rotation, bData.scale, bData.mass, bData.turnings,
                bData.speed);
    if (bData.turnings.size() > 1) {
        mRunBuilds.push_back(build);
        return;
    }
    int i = engine::floorToInt((bData.position.x - mMapLeft) / mMapGridSizeL);
    int j = engine::floorToInt((bData.position.z - mMapBehind) / mMapGridSizeW);
    if (i < 0 || i >= mMapGridL || j < 0 || j >= mMapGridW || mMapGridSizeL <= 0.0f ||
        mMapGridSizeW <= 0.0f) {
        // Outside the map: keep it in the nearest cell so it neither breaks the grid nor vanishes.
        if (mReportedOffMap.insert(bData.name).second) {
            engine::log("building '" + bData.name +
                        "' stands outside the map; kept in the nearest cell");
        }
        i = std::clamp(i, 0, std::max(mMapGridL - 1, 0));
        j = std::clamp(j, 0, std::max(mMapGridW - 1, 0));
    }
    cell(i, j).push_back(build);
    build->setEnabled(false);
}

void Logic::clearBuilds() {
    for (int i = 0; i < mMapGridL; ++i) {
        for (int j = 0; j < mMapGridW; ++j) {
            auto& list = cell(i, j);
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                scene().destroy(&(*it)->gameObject());
            list.clear();
        }
    }
    for (auto it = mRunBuilds.rbegin(); it != mRunBuilds.rend(); ++it)
        scene().destroy(&(*it)->gameObject());
    mRunBuilds.clear();
    revives.clear();
    mAllMass = 0;
}

const std::vector<Build*>& Logic::staticCell(int i, int j) const {
    if (i < 0 || j < 0 || i >= mMapGridL || j >= mMapGridW || mStaticBuilds.empty())
        return kNoBuilds;
    return mStaticBuilds[static_cast<size_t>(i) * mMapGridW + j];
}

}  // namespace game
