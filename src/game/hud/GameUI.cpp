/*
 * Runs the in-match HUD: it shows clocks, scores, ranks, tips and rival markers, and turns touches
 * and keys into a steering direction for the hero. init() selects the panels for the mode and
 * resets the state of the last match, and the setters then write to the labels of that mode. Each
 * frame update() reads the input and passes directions to steerHero, and lateUpdate() follows the
 * hero's level, the window shape and the plane. Scene references are mostly tested before use, so
 * a HUD without some of its widgets still works.
 */
#include "game/hud/GameUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/actors/Effect.h"
#include "game/actors/GameTip.h"
#include "game/actors/Hole.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/data/Tools.h"
#include "game/hud/Guide.h"
#include "game/screens/AudioPlayer.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {
constexpr float kRockerRadius = 57.0f;  // how far the knob may leave the base

void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}
}  // namespace

GameUI::GameUI()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void GameUI::awake() {
    // Keeps the colour set in the scene before init() can paint the bar in a skin's colour; init()
    // goes back to it for the many-coloured skin.
    if (clearScoreBarHander) mHanderColor = clearScoreBarHander->color;
    applyTexts();
}

void GameUI::applyTexts() {
    setText(classicTimeTitle, Texts::current().gameUI_timeTitle);
    setText(clearTimeTitle, Texts::current().gameUI_timeTitle);
    setText(rewardTimeTitle, Texts::current().gameUI_timeTitle);
    setText(classicRankTitle, Texts::current().gameUI_rankTitle);
    setText(clearHighestScoreTitle, Texts::current().gameUI_highestScoreTitle);
    setText(levelHighestScoreTitle, Texts::current().gameUI_highestScoreTitle);
}

// Prepares the HUD for a match and can be called again for the next one. The mode is stored first
// because setScore() and the other setters choose their widgets by it.
void GameUI::init(GameMode mode, bool isReward) {
    mMode = mode;
    mIsReward = isReward;
    setActive(rocker, false);
    mTouchId = -1;
    // Input state of the last match is dropped, so an old finger id or held key cannot act on the
    // new one.
    mKeySteering = false;
    mButtonTouches.clear();
    mFirstRead = true;
    setActive(tipSpeed, false);
    setActive(tipScore, false);

    const bool level = mode == GameMode::Level;
    setActive(classicUI, mode == GameMode::Classic);
    setActive(clearUI, mode == GameMode::Clear);
    setActive(levelUI, level && !isReward);
    setActive(rewardUI, level && isReward);

    engine::Text* maxLabel = nullptr;
    float best = 0.0f;
    if (mode == GameMode::Clear) {
        if (clearScoreBarHander) {
            const int skinId = mGameData->getSelectSkinId();
            const int skinIndex = mGameData->getSelectSkinIndex();
            // Skin 1 before a variant is chosen is many-coloured and has no colour of its own
            // (black would vanish on the dark track): the fill keeps the scene's colour then.
            clearScoreBarHander->color = skinId == 1 && skinIndex == 0
                                             ? mHanderColor
                                             : mGameConfig->getSkinColor(skinId, skinIndex);
        }
        best = mGameData->getMaxScore(toNumber(GameMode::Clear));
        maxLabel = clearMaxScore;
    } else if (level && !isReward) {
        best = mGameData->getLevelMaxScore(mGameData->getSelectLevel());
        maxLabel = levelMaxScore;
    }
    // Classic and reward matches show no best score, so maxLabel stays null for them and this
    // block is skipped.
    if (mode == GameMode::Clear || (level && !isReward)) {
        // The stored best is already a percentage and is cut, not rounded, to two decimals: 45.678
        // becomes 4567 / 100, shown as 45.67%. setScore() takes a fraction instead.
        setText(maxLabel, engine::toDecimal(std::floor(best * 100.0f) / 100.0f) + "%");
        setScore(0.0f);
    }
    if (level && isReward) setReward(0);

    // The markers are objects made by addPlayerGuide(). They are destroyed before the list is
    // cleared, since the list is the HUD's handle on them.
    for (auto it = mPlayerGuides.rbegin(); it != mPlayerGuides.rend(); ++it)
        scene().destroy(&(*it)->gameObject());
    mPlayerGuides.clear();

    showTimeTip(0);
    // Zero means no level seen yet, so the first reading in watchHeroLevel() is recorded without a
    // sound.
    mHeroLevel = 0;
    // Each boost is offered again in a new match, as its button is hidden once the boost has been
    // granted.
    setActive(btnAddSpeed, true);
    setActive(btnMax, true);
    placeAdvertButtons();
}

void GameUI::placeAdvertButtons() {
    const engine::Vec2 screen = scene().screenSize();
    // Half the screen in canvas units, measured from a centred origin. A 1920 by 1080 screen with
    // a scale of 1.5 gives 640 by 360, so the left button stands at -640 plus the corner offset.
    const engine::Vec2 half = screen * 0.5f / engine::Canvas::scaleFor(screen);
    const float y = -half.y + advertFromCorner.y;
    if (btnAddSpeed) btnAddSpeed->transform().localPosition = {-half.x + advertFromCorner.x, y, 0.0f};
    if (btnMax) btnMax->transform().localPosition = {half.x - advertFromCorner.x, y, 0.0f};
}

void GameUI::setDownTime(int time) {
    // Minutes are not padded and seconds take two digits: 125 gives "2:05". An ordinary level
    // match has no clock, so the text is dropped there.
    const std::string s = engine::format("{0}:{1:D2}", time / 60, time % 60);
    if (mMode == GameMode::Classic) {
        setText(classicTime, s);
    } else if (mMode == GameMode::Clear) {
        setText(clearTime, s);
    } else if (mMode == GameMode::Level && mIsReward) {
        setText(rewardTime, s);
    }
}

// Shows at most one of the three tips; 0, or a number outside 1 to 3, hides them all.
void GameUI::showTimeTip(int type) {
    setActive(timeTip60, type == 1);
    setActive(timeTip30, type == 2);
    setActive(timeTip10, type == 3);
}

void GameUI::setDownTimeTip(int time) {
    setText(timeTip10Text, engine::toDecimal(static_cast<std::int64_t>(time)));
}

void GameUI::setTipSpeedTime(float time) {
    setText(tipSpeedTime,
            engine::toDecimal(static_cast<std::int64_t>(engine::roundToInt(time))) + "s");
}

void GameUI::setTipScoreTime(float time) {
    setText(tipScoreTime,
            engine::toDecimal(static_cast<std::int64_t>(engine::roundToInt(time))) + "s");
}

void GameUI::setTipSpeedVisible(bool visible) {
    setActive(tipSpeed, visible);
}

void GameUI::setTipScoreVisible(bool visible) {
    setActive(tipScore, visible);
}

void GameUI::setScore(float score) {
    const bool clear = mMode == GameMode::Clear;
    engine::Text* label = clear ? clearScore : levelScore;
    engine::Bar* bar = clear ? clearScoreBar : levelScoreBar;
    // The score is a fraction and is cut to two decimals of a percent, so the label never shows
    // more than was reached: 0.25678 becomes 2567 / 100, shown as 25.67%. The bar gets the uncut
    // fraction.
    setText(label, engine::toDecimal(std::floor(score * 10000.0f) / 100.0f) + "%");
    if (bar) bar->setFill(score);
}

void GameUI::setReward(int reward) {
    setText(rewardNum, engine::toDecimal(static_cast<std::int64_t>(reward)));
}

void GameUI::playRewardAni() {
    if (effect && rewardIcon) {
        // The icon may sit under another parent, so its world position is converted into the HUD's
        // own space before it is used as the target.
        const engine::Vec3 target =
            transform().inverseTransformPoint(rewardIcon->transform().worldPosition());
        effect->playFlyDiamond({0.0f, -100.0f, 0.0f}, target, 1);
    }
    const std::int64_t now = Tools::getInstance().getTimestamp();
    // The flight above plays each time, but the sound at most once in 0.3 seconds, which is
    // 3000000 ticks of 100 ns. The time is stored only when this test passes, so a steady stream
    // of rewards still sounds at intervals.
    if (now - lastPlayGoldTime < 3000000) return;
    if (audioPlayer) audioPlayer->playGold2();
    lastPlayGoldTime = now;
}

void GameUI::showPlane() {
    mIsShowPlane = true;
    // lateUpdate() carries the plane from here to x = -1400. At 2000 units a second the 2800 units
    // take 1.4 seconds.
    if (plane) plane->transform().localPosition = {1400.0f, 0.0f, 0.0f};
}

void GameUI::setRank(int rank, int total) {
    setText(classicRank, engine::toDecimal(static_cast<std::int64_t>(rank)) + "/" +
                             engine::toDecimal(static_cast<std::int64_t>(total)));
}

// Fills up to four rows: the top three places and, in the fourth, the user. scores and names run
// in parallel, with the leader first, and the loop ends at the shorter of them.
void GameUI::setPlayer(const std::vector<int>& scores, const std::vector<std::string>& names,
                       int userRank) {
    const bool classic = mMode == GameMode::Classic;
    const auto& bars = classic ? classicPlayers : levelPlayers;
    const auto& labels = classic ? classicPlayerNames : levelPlayerNames;
    const auto& bgs = classic ? classicPlayerBgs : levelPlayerBgs;
    // The fourth bar is needed only when the user is outside the top three.
    if (bars.size() > 3 && bars[3]) bars[3]->gameObject().setActive(userRank > 3);
    for (size_t r = 0; r < 4 && r < scores.size() && r < names.size(); ++r) {
        // With a userRank of 7 the rows are numbered 1, 2, 3 and 7.
        const int place = r < 3 ? static_cast<int>(r) + 1 : userRank;
        if (r < labels.size() && labels[r]) {
            labels[r]->text = engine::toDecimal(static_cast<std::int64_t>(place)) + "-" +
                              engine::toDecimal(static_cast<std::int64_t>(scores[r])) + "T " +
                              names[r];
        }
        if (r < bars.size() && bars[r]) {
            // Fills are relative to the leader: with scores of 200 and 150 the second bar is 0.75
            // full. A leader at zero would mean dividing by zero, so the bars are shown full
            // instead.
            const float fill = scores[0] == 0 ? 1.0f
                                              : static_cast<float>(scores[r]) * 100.0f /
                                                    static_cast<float>(scores[0]) / 100.0f;
            bars[r]->setFill(fill);
        }
        if (r < 3 && r < bgs.size() && bgs[r]) {
            // The alpha set in the scene is kept; only the red, green and blue parts mark the
            // user's row.
            const float a = bgs[r]->color.a;
            bgs[r]->color = place == userRank
                                ? engine::Color{75.0f / 255.0f, 200.0f / 255.0f, 184.0f / 255.0f, a}
                                : engine::Color{0.0f, 0.0f, 0.0f, a};
        }
    }
}

// Adds one marker under the HUD. Its place in the list becomes the player number that
// setPlayerGuide() expects, so markers must be added in player order.
void GameUI::addPlayerGuide(int skinId, int skinIndex, const std::string& name) {
    engine::GameObject* o = scene().instantiate(guideTemplate, &gameObject());
    Guide* guide = o ? o->getComponent<Guide>() : nullptr;
    if (!guide) {
        engine::log("guide template missing or without a Guide; no marker for " + name);
        // An object without a Guide would stay on screen with nothing to control it, so it is
        // removed again.
        if (o) scene().destroy(o);
        return;
    }
    guide->setName(name);
    guide->setSkin(skinId, skinIndex);
    mPlayerGuides.push_back(guide);
}

void GameUI::setPlayerGuide(int userId, float angle, bool isActive) {
    if (userId < 1 || static_cast<size_t>(userId) > mPlayerGuides.size()) {
        engine::log("setPlayerGuide: no marker for player " +
                    engine::toDecimal(static_cast<std::int64_t>(userId)));
        return;
    }
    // Player numbers start at 1 and the list at 0; the test above keeps the index in range.
    engine::GameObject& o = mPlayerGuides[static_cast<size_t>(userId) - 1]->gameObject();
    if (!isActive) {
        o.setActive(false);
        return;
    }
    o.setActive(true);
    const float a = angle * engine::kPi / 180.0f;
    // The angle runs clockwise from straight up, while a positive z rotation turns the other way,
    // hence the minus. At 90 degrees the sine is 1 and the cosine 0, so the marker sits
    // kGuideRadius to the right of the centre.
    o.transform().localEulerAngles = {0.0f, 0.0f, -angle};
    o.transform().localPosition = {kGuideCentreX + kGuideRadius * std::sin(a),
                                   kGuideCentreY + kGuideRadius * std::cos(a), 0.0f};
}

void GameUI::swallowHole(int /*id*/, int score) {
    showTip(engine::format(Texts::current().game_swallowEnemyTip, score),
            engine::Color{1, 1, 1, 1});
    if (audioPlayer) audioPlayer->playSwallowHole(heroLevel());
}

void GameUI::heroSwallowed(int mass) {
    if (audioPlayer) audioPlayer->playSwallow(mass, heroLevel());
}

int GameUI::heroLevel() const {
    // Level 1 stands in when no hero is set, so the swallow sounds still have a level to work
    // with.
    return mHero ? mHero->getLevel() : 1;
}

void GameUI::watchHeroLevel() {
    if (!mHero) return;
    const int level = heroLevel();
    // Compares with the level of the previous frame. A jump from 2 to 4 plays one sound, for level
    // 4. A drop is recorded silently, so climbing back is heard again.
    if (mHeroLevel > 0 && level > mHeroLevel && audioPlayer) audioPlayer->playLevelUp(level);
    mHeroLevel = level;
}

void GameUI::showTip(const std::string& str, engine::Color color) {
    engine::GameObject* o = scene().instantiate(tipTemplate, &gameObject());
    if (!o) return;
    o->transform().localPosition = {0.0f, 0.0f, 0.0f};
    // The tip component may sit on a child of the template, so the children are searched as well.
    if (auto* tip = o->getComponentInChildren<GameTip>()) {
        if (tip->show) {
            tip->show->text = str;
            tip->show->color = color;
        }
    }
}

void GameUI::onBtnAddSpeed() {
    // The answer comes through a callback that holds this HUD, which must still exist when it is
    // called.
    mSdkMgr->playRewardVideoAd([this](int code) {
        // Code 1 alone grants the boost; after another result the button stays, so the player can
        // try again.
        if (code != 1) return;
        if (boostSpeed) boostSpeed();
        setActive(btnAddSpeed, false);
    });
}

void GameUI::onBtnMax() {
    mSdkMgr->playRewardVideoAd([this](int code) {
        if (code != 1) return;
        if (boostSize) boostSize();
        setActive(btnMax, false);
    });
}

void GameUI::update() {
    // A finger already down when the HUD first reads touches (held through the loading screen)
    // begins now, where it is; any other touch begins only in its own first frame.
    const bool firstRead = std::exchange(mFirstRead, false);
    // Platform order; one touch can begin and be taken, move, or end within the same pass.
    for (const engine::Touch& t : scene().input().touches()) {
        const engine::Vec3 pt{t.position.x, t.position.y, 0.0f};
        const bool held = t.phase == engine::TouchPhase::Moved ||
                          t.phase == engine::TouchPhase::Stationary;
        // The first read also takes fingers in the Moved or Stationary phase, because their Began
        // frame has already passed.
        const bool began = t.phase == engine::TouchPhase::Began || (firstRead && held);
        // A finger that comes down on a button (the advert boosts) presses the button; it
        // neither takes the stick nor stops the hero when it lifts.
        const auto onButton = std::find(mButtonTouches.begin(), mButtonTouches.end(), t.fingerId);
        // Tested only as a finger begins, so one that slides onto a button later goes on steering.
        if (began && scene().ui().hitTest(t.position).button) {
            if (onButton == mButtonTouches.end()) mButtonTouches.push_back(t.fingerId);
            continue;
        }
        if (onButton != mButtonTouches.end()) {
            // The id is forgotten when the finger lifts, so a later touch with the same id can
            // take the stick.
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled)
                mButtonTouches.erase(onButton);
            continue;
        }
        // The first free finger takes the stick, and later ones cannot while it is held.
        if (began && mTouchId == -1) {
            touchStart(pt);
            mTouchId = t.fingerId;
            // The finger takes over; its lift stops the hero, not a later key release.
            mKeySteering = false;
        }
        // A held finger adopted in this same pass has startPt equal to pt, so it gives no
        // direction until it moves again.
        if (t.phase == engine::TouchPhase::Moved && t.fingerId == mTouchId) touchMoved(pt);
        if (t.phase == engine::TouchPhase::Ended) {
            if (t.fingerId == mTouchId) mTouchId = -1;
            touchEnded(pt);
        }
    }
    // Keys steer only while no finger holds the stick, so the two never send directions in the
    // same frame.
    if (mTouchId == -1) steerFromKeys();
}

void GameUI::steerFromKeys() {
    const engine::Vec2 steer = scene().input().steer();
    // The y of the key input becomes z, as the hero moves on the ground plane.
    const engine::Vec3 dir{steer.x, 0.0f, steer.y};
    const float len = glm::length(dir);
    if (len > 0.00001f) {
        // Dividing by the length makes a diagonal no stronger than a single key: (1, 1) becomes
        // about (0.707, 0.707). The threshold above also keeps a zero length out of the division.
        if (steerHero) steerHero(dir / len);
        mKeySteering = true;
    } else if (mKeySteering) {
        // Only the release stops the hero: an idle keyboard must not fight the autopilot.
        if (steerHero) steerHero(engine::Vec3(0.0f));
        mKeySteering = false;
    }
}

void GameUI::touchStart(engine::Vec3 pt) {
    // Stored before the test for the stick, so steering works without its picture. It stays in
    // screen units, like the points given to touchMoved().
    startPt = pt;
    if (!rocker) return;
    // The base sits under the finger: the screen point in the space the base is placed in.
    engine::GameObject* parent = rocker->parent() ? rocker->parent() : &gameObject();
    const engine::Vec2 screen{pt.x, pt.y};
    engine::Vec2 local;
    // localPosition is relative to the parent, so the conversion must use the parent's space.
    // Without a canvas above it, the point goes through canvas units and the parent's transform
    // instead.
    if (const engine::Canvas* canvas = engine::Canvas::of(*parent)) {
        local = canvas->screenPointToLocal(*parent, screen);
    } else {
        const engine::Vec2 c = engine::Canvas::screenToCanvas(screen, scene().screenSize());
        const engine::Vec3 p = parent->transform().inverseTransformPoint({c.x, c.y, 0.0f});
        local = {p.x, p.y};
    }
    rocker->transform().localPosition = {local.x, local.y, 0.0f};
    rocker->setActive(true);
    if (rockerRod) rockerRod->transform().localPosition = engine::Vec3(0.0f);
}

void GameUI::touchMoved(engine::Vec3 pt) {
    const engine::Vec3 d = pt - startPt;
    const float m = glm::length(d);
    if (rockerRod)
        rockerRod->transform().localPosition = m <= kRockerRadius ? d : d * kRockerRadius / m;
    // The unclamped offset: the hero follows the finger even past the knob's reach.
    const engine::Vec3 ground{d.x, 0.0f, d.y};
    const float len = glm::length(ground);
    // The hero gets a unit direction or zero, never a distance: a drag of (30, 40) gives (0.6, 0,
    // 0.8).
    const engine::Vec3 dir = len <= 0.00001f ? engine::Vec3(0.0f) : ground / len;
    if (steerHero) steerHero(dir);
}

void GameUI::touchEnded(engine::Vec3 /*pt*/) {
    setActive(rocker, false);
    // A zero direction is the stop signal, the same one that steerFromKeys() sends when the keys
    // are released.
    if (steerHero) steerHero(engine::Vec3(0.0f));
}

void GameUI::setHero(Hole* hero) {
    // Null is accepted: heroLevel() then gives 1, and setPlantGuide() and watchHeroLevel() do
    // nothing.
    mHero = hero;
}

void GameUI::setPlantGuide(engine::Vec3 dir, bool shown) {
    if (mHero) mHero->setPlantGuide(dir, shown);
}

void GameUI::lateUpdate() {
    // This call and the next must stay above the early return, which leaves the method whenever no
    // plane is flying.
    watchHeroLevel();
    placeAdvertButtons();  // the window may have changed its shape
    if (!mIsShowPlane || !plane) return;
    auto& p = plane->transform().localPosition;
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.016
    // seconds moves the plane 32 units.
    p.x -= 2000.0f * scene().time().deltaTime;
    if (p.x <= -1400.0f) mIsShowPlane = false;
}

}  // namespace game
