#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Template.h"
#include "game/match/BuffClock.h"
#include "game/match/CityGrid.h"
#include "game/match/LevelBuild.h"
#include "game/match/MapGrid.h"
#include "game/match/MatchResult.h"
#include "game/match/ModeRules.h"
#include "game/match/PlantField.h"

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
class SdkManager;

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
    // The match's field of view, degrees: the menu narrows the same camera for its view.
    float fieldOfView = 60.0f;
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
    GameMode getMode() const { return mMode; }
    int getLevel() const { return mLevel; }
    bool isRewardLevel() const { return mIsRewardLevel; }
    bool isInit() const { return mIsInit; }
    bool isUpdateEnable() const { return mUpdateEnable; }
    float getDownTime() const { return mClock.downTime; }
    float getBoxTime() const { return mClock.boxTime; }
    int getAllMass() const { return mAllMass; }
    int getCurMass() const { return mCurMass; }
    int getRemineMass() const { return mRemineMass; }
    engine::Vec3 getMapSize() const { return mGrid.mapSize; }
    float getMapLeft() const { return mGrid.mapLeft; }
    float getMapBehind() const { return mGrid.mapBehind; }
    int getMapGridL() const { return mGrid.gridL; }
    int getMapGridW() const { return mGrid.gridW; }
    size_t pendingBuildCount() const { return mCity.pending.size(); }
    const std::vector<Build*>& staticCell(int i, int j) const { return mCity.statics.get(i, j); }
    const std::vector<Build*>& runBuilds() const { return mCity.runners; }
    const std::vector<engine::Vec3>& getRevives() const { return mCity.revives; }
    // The level mode's plant field and fence ring, and the boxes on the map.
    std::span<LevelBuild* const> levelCell(int i, int j) const { return mField.cells.get(i, j); }
    const std::vector<LevelBuild*>& drawList(int k) const {
        return mField.drawLists[static_cast<size_t>(k)];
    }
    const std::vector<engine::GameObject*>& getFences() const { return mField.fences; }
    // The nearest standing plant, kept as plants fall (the hero's arrow at the end of a level).
    const PlantGuide& plantGuide() const { return mField.guide(); }
    // The standing plants by patch, kept as plants fall (the beacons over the last ones).
    const PlantPatches& plantPatches() const { return mField.patches(); }
    const engine::Mat4& plantMatrix(const LevelBuild& plant) const {
        return mField.matrixOf(plant);
    }
    // A plant of the field falls without a hole (tests set a field's state so).
    void fellPlant(LevelBuild& plant) { mField.fell(plant); }
    const std::vector<Box*>& getBoxs() const { return mBoxs; }
    int getLevelReward() const { return mLevelReward; }
    bool isSpeedBuff() const { return mClock.isSpeedBuff; }
    float getSpeedBuffTime() const { return mClock.speedBuffTime; }
    bool isScoreBuff() const { return mClock.isScoreBuff; }
    float getScoreBuffTime() const { return mClock.scoreBuffTime; }
    // The result of the last match that ended, and how many have ended since creation.
    const MatchResult& lastResult() const { return mLastResult; }
    int matchesPlayed() const { return mMatchesPlayed; }

    // Buff state (set by pickups and advert rewards).
    void setScoreBuff(float seconds);
    void setSpeedBuff(float seconds);

    // Ends the match now (the clock, the hole pass, or a tool): the result into the record and
    // the result screen, a save, then every object of the match destroyed. A match given up
    // while its map is being built has no result; an idle controller ignores the call.
    void onGameOver();

    // Pause: a frozen match stands still, its clock, holes, buildings, boxes, effects and HUD
    // alike (their frame hooks are switched off), and goes on exactly where it stopped when
    // thawed. Set between frames (Pause does it at the end of a frame) so that every part
    // misses the same whole frames. Only a playing match freezes.
    void setFrozen(bool frozen);
    bool isFrozen() const { return mFrozen; }
    // Leaves the match (playing or still being built) without results: nothing is written, the
    // HUD and the loading screen are hidden and the match's objects destroyed, as at the end.
    void abandon();

    // The hero steers itself with the bots' rules (attract mode, soak runs, benchmarks).
    void setAutopilot(bool on) { mAutopilot = on; }
    // Buildings swallowed so far in this match.
    int getBuildingsSwallowed() const { return mBuildingsSwallowed; }
    const std::vector<Hole*>& getHoles() const { return holes; }
    bool isMaxSpeed() const { return mClock.isMaxSpeed; }
    void setMaxSpeed(bool on) { mClock.isMaxSpeed = on; }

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
    // On an ordinary level, the hero's arrow to the nearest standing plant while none is on
    // screen.
    void updatePlantGuide();
    // Takes a world point to (x, y, d) of the match camera's view: on screen when d > 0,
    // |x| <= d and |y| <= d.
    engine::Mat4 screenView() const;
    void clearLevelBuild();
    void clearFences();
    void swallowPlants(Hole& h, const Turn& turn);

    // Boxes and buffs (LogicPickups.cpp).
    void takeBoxes(Hole& hero, const Turn& turn);
    void clearBoxs();

    void initClassicMap();
    void createBuild(const BuildData& bData);
    void clearBuilds();

    // The results and the hand-off to the result screens (LogicOver.cpp).
    void onClassicOver();
    void onClearOver();
    void onRewardLevelOver();
    void onLevelOver();
    void hideHud();
    void clearMatchObjects();

    GameData* mGameData;
    Tools* mTools;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    std::vector<Hole*> holes;
    engine::GameObject* mHoleLabels = nullptr;  // keeps the holes' names apart, made after them

    GameMode mMode = GameMode::Classic;
    ModeRules mRules;  // of the match set up last
    int mLevel = 1;
    bool mIsRewardLevel = false;
    int mLevelReward = 0;  // plants swallowed on a reward level, one diamond each
    int mLevelProgress = 0;
    bool mUpdateEnable = false;
    bool mIsInit = false;
    int mAllMass = 0;
    int mCurMass = 0;
    int mRemineMass = 0;
    MapGrid mGrid;
    CityGrid mCity;
    PlantField mField;
    BuffClock mClock;
    std::vector<Box*> mBoxs;

    // Tooling: what the last match did.
    MatchResult mLastResult;
    long mMatchFrames = 0;
    float mMatchSeconds = 0.0f;
    int mMatchesPlayed = 0;
    int mBuildingsSwallowed = 0;
    bool mAutopilot = false;
    bool mFrozen = false;
    // What a freeze switched off, switched back on by the thaw.
    std::vector<engine::Component*> mFrozenParts;
    // What other holes noticed about the hero this frame, for the autopilot.
    std::vector<Hole*> mHeroThreats, mHeroPrey;
    // Where the hero's plant arrow points, zero while it is hidden.
    engine::Vec3 mPlantArrow{0.0f};
    // Where the autopilot heads for plants: the arrow while it shows, and once the beacons mark
    // the last plants, the nearest of them even when one is in sight; zero otherwise.
    engine::Vec3 mPilotAim{0.0f};
};

}  // namespace game
