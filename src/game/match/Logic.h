#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Template.h"
#include "game/match/BuildData.h"
#include "game/match/LevelBuild.h"

namespace engine {
class BoxCollider;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class AudioPlayer;
class Box;
class ClassicOver;
class ClearOver;
class DiamondGift;
class LevelOver;
class Build;
class GameConfig;
class GameData;
class Hole;
class Tools;
class GameUI;
class Loading;

// What a finished match leaves behind for tools (the headless runner, soak runs).
struct MatchSummary {
    int mode = 0;
    int level = 0;
    long frames = 0;
    float seconds = 0.0f;
    int allMass = 0;
    int curMass = 0;
    int remineMass = 0;
    int buildingsSwallowed = 0;
    struct HoleResult {
        int id = 0;
        std::string name;
        int level = 0;
        int allExp = 0;
    };
    std::vector<HoleResult> ranking;  // largest total experience first
};

// The match controller: sets a match up from the save record, builds the map a slice per
// frame behind the loading screen, runs the match and ends it.
class Logic final : public engine::Component {
  public:
    Logic();

    // Scene references.
    AudioPlayer* audioPlayer = nullptr;
    Loading* loading = nullptr;
    GameUI* gameUI = nullptr;
    // Where a match hands over when it ends.
    ClassicOver* classicOver = nullptr;
    ClearOver* clearOver = nullptr;
    LevelOver* levelOver = nullptr;
    DiamondGift* diamondGift = nullptr;
    engine::BoxCollider* map = nullptr;
    engine::BoxCollider* levelMap = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::GameObject* classicLight = nullptr;
    engine::GameObject* levelLight = nullptr;
    const engine::ObjectTemplate* holeTemplate = nullptr;
    const engine::ObjectTemplate* boxTemplate = nullptr;
    const engine::ObjectTemplate* fenceTemplate = nullptr;
    std::vector<const engine::Mesh*> levelMeshes;
    std::vector<const engine::Material*> levelMaterials;
    const engine::Shader* shader1 = nullptr;
    const engine::Shader* shader2 = nullptr;

    void init();

    void awake() override;
    void update() override;
    void lateUpdate() override;

    // The hero's steering (the stick, the keys): turned by 37 degrees in the level mode.
    void setHeroDir(engine::Vec3 dir);
    // Advert rewards: top speed for the rest of the match, and a jump of the hero's level.
    void onAddSpeed();
    void onMax();
    // Drops a box of the type on one of the map's two central strips (the clock drops type 3).
    void addBox(int type);
    // The buff of a box the hero took; other types do nothing.
    void addBuff(int type);

    // State, for the front end, the tools and tests.
    int getMode() const { return mMode; }
    int getLevel() const { return mLevel; }
    bool isRewardLevel() const { return mIsRewardLevel; }
    bool isInit() const { return mIsInit; }
    bool isUpdateEnable() const { return mUpdateEnable; }
    float getDownTime() const { return mDownTime; }
    float getBoxTime() const { return mBoxTime; }
    int getAllMass() const { return mAllMass; }
    int getCurMass() const { return mCurMass; }
    int getRemineMass() const { return mRemineMass; }
    engine::Vec3 getMapSize() const { return mMapSize; }
    float getMapLeft() const { return mMapLeft; }
    float getMapBehind() const { return mMapBehind; }
    int getMapGridL() const { return mMapGridL; }
    int getMapGridW() const { return mMapGridW; }
    size_t pendingBuildCount() const { return mBuildDatas.size(); }
    const std::vector<Build*>& staticCell(int i, int j) const;
    const std::vector<Build*>& runBuilds() const { return mRunBuilds; }
    const std::vector<engine::Vec3>& getRevives() const { return revives; }
    // The level mode's plant field and fence ring, and the boxes on the map.
    const std::vector<LevelBuild*>& levelCell(int i, int j) const;
    const std::vector<LevelBuild*>& drawList(int k) const {
        return mDrawBuild[static_cast<size_t>(k)];
    }
    const std::vector<engine::GameObject*>& getFences() const { return mFences; }
    const std::vector<Box*>& getBoxs() const { return mBoxs; }
    int getLevelReward() const { return mLevelReward; }
    bool isSpeedBuff() const { return mIsSpeedBuff; }
    float getSpeedBuffTime() const { return mSpeedBuffTime; }
    bool isScoreBuff() const { return mIsScoreBuff; }
    float getScoreBuffTime() const { return mScoreBuffTime; }
    const MatchSummary& lastSummary() const { return mLastSummary; }
    int matchesPlayed() const { return mMatchesPlayed; }

    // Buff state (set by pickups and advert rewards).
    void setScoreBuff(float seconds);
    void setSpeedBuff(float seconds);

    // Ends the running match now (the clock, the hole pass, or a tool).
    void onGameOver();

    // The hero steers itself with the bots' rules (attract mode, soak runs, benchmarks).
    void setAutopilot(bool on) { mAutopilot = on; }
    // Buildings swallowed so far in this match.
    int getBuildingsSwallowed() const { return mBuildingsSwallowed; }
    const std::vector<Hole*>& getHoles() const { return holes; }
    bool isMaxSpeed() const { return mIsMaxSpeed; }
    void setMaxSpeed(bool on) { mIsMaxSpeed = on; }

  private:
    void updateInit();
    void startGame();
    void initUI();
    void updateTime();

    // The roster, the ranking and the hole pass (LogicHoles.cpp).
    void initHoles();
    void refreshRank();
    void clearHoles();
    void updateHolePos();
    struct Turn;
    bool fullTurn(int index, Turn& turn);
    void swallowBuildings(Hole& h, Turn& turn);
    bool compareHoles(int index, Turn& turn);
    void decide(Hole& h, const Turn& turn);
    void updateGuide(Hole& h);
    void shortTurn(int index);
    void followHero(Hole& hero);
    float heroSpeed(const Hole& h) const;
    std::vector<Hole*> rankedHoles() const;

    // The plant field, its fences and its drawing (LogicLevel.cpp).
    void initLevelMap();
    void initFences();
    void drawLevel();
    void clearLevelBuild();
    void clearFences();
    void swallowPlants(Hole& h, const Turn& turn);
    std::vector<LevelBuild*>& levelCellAt(int i, int j) {
        return mLevelBuilds[static_cast<size_t>(i) * mMapGridW + j];
    }

    // Boxes and buffs (LogicPickups.cpp).
    void takeBoxes(Hole& hero, const Turn& turn);
    void clearBoxs();

    void initClassicMap();
    void createBuild(const BuildData& bData);
    void clearBuilds();

    std::vector<Build*>& cell(int i, int j) {
        return mStaticBuilds[static_cast<size_t>(i) * mMapGridW + j];
    }

    GameData* mGameData;
    Tools* mTools;
    GameConfig* mGameConfig;
    std::vector<Hole*> holes;

    int mMode = 1;
    int mLevel = 1;
    bool mIsRewardLevel = false;
    int mLevelReward = 0;
    int mMapGridL = 0;
    int mMapGridW = 0;
    float mMapGridSizeL = 0.0f;
    float mMapGridSizeW = 0.0f;
    bool mIsMaxSpeed = false;
    std::vector<BuildData> mBuildDatas;
    std::vector<std::vector<Build*>> mStaticBuilds;  // [mMapGridL * mMapGridW], column-major by i
    std::vector<Build*> mRunBuilds;
    std::vector<engine::Vec3> revives;
    std::vector<Box*> mBoxs;
    std::vector<LevelBuild> mPlants;  // storage of every plant; the lists below point into it
    std::vector<std::vector<LevelBuild*>>
        mLevelBuilds;  // [mMapGridL * mMapGridW], column-major by i
    std::array<std::vector<LevelBuild*>, 8> mDrawBuild;
    std::vector<engine::GameObject*> mFences;
    int mLevelProgress = 0;
    bool mIsSpeedBuff = false;
    float mSpeedBuffTime = 0.0f;
    bool mIsScoreBuff = false;
    float mScoreBuffTime = 0.0f;
    bool mUpdateEnable = false;
    bool mIsInit = false;
    float mDownTime = 0.0f;
    float mBoxTime = 0.0f;
    engine::Vec3 mMapSize{0.0f};
    float mMapLeft = 0.0f;
    float mMapBehind = 0.0f;
    int mAllMass = 0;
    int mCurMass = 0;
    int mRemineMass = 0;

    // Tooling: what the last match did, and which off-map records were already reported.
    MatchSummary mLastSummary;
    long mMatchFrames = 0;
    float mMatchSeconds = 0.0f;
    int mMatchesPlayed = 0;
    int mBuildingsSwallowed = 0;
    // The largest footprint radius on the map at the start, a bound for skipping far buildings.
    float mMaxBuildReach = 0.0f;
    bool mAutopilot = false;
    // What other holes noticed about the hero this frame, for the autopilot.
    std::vector<Hole*> mHeroThreats, mHeroPrey;
    std::set<std::string> mReportedOffMap;
};

}  // namespace game
