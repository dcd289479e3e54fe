#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "game/data/GameMode.h"
#include "game/data/Texts.h"

namespace engine {
class Bar;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AudioPlayer;
class Effect;
class GameConfig;
class Guide;
class GameData;
class Hole;
class SdkManager;

// The match's heads-up display, driven by the match controller through small setters.
class GameUI final : public engine::Component, public TextUser {
  public:
    GameUI();

    // The off-screen markers run on this circle of the canvas, facing out from its centre.
    static constexpr float kGuideRadius = 350.0f;
    static constexpr float kGuideCentreX = 0.0f;
    static constexpr float kGuideCentreY = -200.0f;

    // What the HUD asks of the match (the scene code sets them): the hero's heading from the
    // stick or the keys, and the two boosts an advert pays for.
    std::function<void(engine::Vec3)> steerHero;
    std::function<void()> boostSpeed;
    std::function<void()> boostSize;
    // The floating stick: the base shows where a finger touched down, the knob (its child)
    // follows the finger within 57 units.
    engine::GameObject* rocker = nullptr;
    engine::GameObject* rockerRod = nullptr;
    engine::GameObject* plane = nullptr;
    engine::GameObject* tipSpeed = nullptr;
    engine::Text* tipSpeedTime = nullptr;
    engine::GameObject* tipScore = nullptr;
    engine::Text* tipScoreTime = nullptr;
    engine::GameObject* timeTip60 = nullptr;
    engine::GameObject* timeTip30 = nullptr;
    engine::GameObject* timeTip10 = nullptr;
    engine::Text* timeTip10Text = nullptr;
    engine::GameObject* btnAddSpeed = nullptr;
    engine::GameObject* btnMax = nullptr;
    // Where the advert buttons' centres sit, inwards from the screen's bottom left and bottom
    // right corners, in canvas units: a screen taller or wider than the canvas moves them out
    // with its corners.
    engine::Vec2 advertFromCorner{74.0f, 58.0f};

    engine::GameObject* classicUI = nullptr;
    engine::Text* classicTime = nullptr;
    engine::Text* classicRank = nullptr;
    engine::Text* classicTimeTitle = nullptr;
    engine::Text* classicRankTitle = nullptr;
    std::vector<engine::Bar*> classicPlayers;       // 4 rows: the first three places, then the hero
    std::vector<engine::Text*> classicPlayerNames;  // 4
    std::vector<engine::Image*> classicPlayerBgs;   // 3

    engine::GameObject* clearUI = nullptr;
    engine::Text* clearTime = nullptr;
    engine::Text* clearMaxScore = nullptr;
    engine::Text* clearScore = nullptr;
    engine::Bar* clearScoreBar = nullptr;
    engine::Image* clearScoreBarHander = nullptr;
    engine::Text* clearTimeTitle = nullptr;
    engine::Text* clearHighestScoreTitle = nullptr;

    engine::GameObject* levelUI = nullptr;
    engine::Text* levelScore = nullptr;
    engine::Bar* levelScoreBar = nullptr;
    engine::Text* levelMaxScore = nullptr;
    engine::Text* levelHighestScoreTitle = nullptr;
    std::vector<engine::Bar*> levelPlayers;
    std::vector<engine::Text*> levelPlayerNames;
    std::vector<engine::Image*> levelPlayerBgs;

    engine::GameObject* rewardUI = nullptr;
    engine::Text* rewardTime = nullptr;
    engine::Text* rewardNum = nullptr;
    engine::GameObject* rewardIcon = nullptr;
    engine::Text* rewardTimeTitle = nullptr;
    const engine::ObjectTemplate* tipTemplate = nullptr;
    const engine::ObjectTemplate* guideTemplate = nullptr;
    Effect* effect = nullptr;
    AudioPlayer* audioPlayer = nullptr;

    void awake() override;
    void applyTexts() override;
    // Reads the touches for the stick, then the keyboard or gamepad steering.
    void update() override;
    void lateUpdate() override;

    void init(GameMode mode, bool isReward);
    void setDownTime(int time);
    void showTimeTip(int type);
    void setDownTimeTip(int time);
    void setTipSpeedTime(float time);
    void setTipScoreTime(float time);
    void setTipSpeedVisible(bool visible);
    void setTipScoreVisible(bool visible);
    void setScore(float score);
    void setReward(int reward);
    // One diamond flies to the reward icon; the coin sound plays at most every 0.3 s.
    void playRewardAni();
    void showPlane();
    void setRank(int rank, int total);
    void setPlayer(const std::vector<int>& scores, const std::vector<std::string>& names,
                   int userRank);
    void addPlayerGuide(int skinId, int skinIndex, const std::string& name);
    void setPlayerGuide(int userId, float angle, bool isActive);
    void swallowHole(int id, int score);
    // The hero swallowed a thing of this mass (a building, a prop, a plant): its sound.
    void heroSwallowed(int mass);
    void showTip(const std::string& str, engine::Color color);

    // The advert buttons: a watched rewarded advert gives top speed or a level jump, once per
    // match (the button hides); an advert not watched to the end leaves the button for a retry.
    void onBtnAddSpeed();
    void onBtnMax();

    const std::vector<Guide*>& playerGuides() const { return mPlayerGuides; }

    bool isShowPlane() const { return mIsShowPlane; }

    // The hero of the match under way, null between matches: its level picks the swallow
    // sounds and rings the level-up.
    void setHero(Hole* hero);
    // The hero's arrow to a plant (hidden when `shown` is false), fed by the match.
    void setPlantGuide(engine::Vec3 dir, bool shown);

  private:
    // Touch positions are screen pixels with the third component 0.
    void touchStart(engine::Vec3 pt);
    void touchMoved(engine::Vec3 pt);
    void touchEnded(engine::Vec3 pt);
    void steerFromKeys();
    void placeAdvertButtons();
    int heroLevel() const;
    // A level-up sound when the hero's level rose since the last frame.
    void watchHeroLevel();

    GameData* mGameData;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    engine::Vec3 startPt{0.0f};       // touch-down point, screen pixels
    int mTouchId = -1;                // finger that owns the stick, -1 when none
    bool mKeySteering = false;        // the last keyboard or gamepad steer was not zero
    bool mFirstRead = false;          // the next pass is the first to read touches this match
    std::vector<int> mButtonTouches;  // fingers that came down on a HUD button: not the stick's
    GameMode mMode = toGameMode(0);  // none until a match sets the HUD up
    bool mIsReward = false;
    bool mIsShowPlane = false;
    std::vector<Guide*> mPlayerGuides;
    std::int64_t lastPlayGoldTime = 0;
    Hole* mHero = nullptr;
    int mHeroLevel = 0;                // the hero's level last frame; 0 before the match runs
    engine::Color mHanderColor{1.0f};  // the clear bar's fill colour as the scene made it
};

}  // namespace game
