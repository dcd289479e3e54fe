#include <chrono>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/actors/Effect.h"
#include "game/actors/Fly.h"
#include "game/actors/Hole.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/screens/AudioPlayer.h"

using namespace engine;

namespace {

const float kSin37 = std::sin(37.0f * kDeg2Rad);
const float kCos37 = std::cos(37.0f * kDeg2Rad);

// The game's own scene and assets with a match running; fingers and keys go through the
// engine's input as the platform reports them.
struct Stick : ::testing::Test {
    Scene scene;
    game::GameSceneRefs refs;

    void SetUp() override {
        KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        game::GameData::getInstance().initData();
        game::Tools::getInstance().setSeed(3);
        refs = game::buildGameScene(scene);
    }
    void TearDown() override { game::Tools::getInstance().setClock({}); }

    game::Logic& logic() { return *refs.logic; }
    void frame() { scene.runFrame(1.0f / 60.0f); }
    void start(int mode, int level = 1) {
        game::GameData::getInstance().setSelectMode(mode);
        game::GameData::getInstance().setSelectLevel(level);
        logic().init();
        for (int n = 0; n < 2000 && !logic().isUpdateEnable(); ++n)
            frame();
        ASSERT_TRUE(logic().isUpdateEnable());
        ASSERT_FALSE(logic().getHoles().empty());
    }

    game::GameUI& hud() { return *refs.gameUI; }
    game::Hole& hero() { return *logic().getHoles()[0]; }
    Vec3 heroDir() { return hero().getDir(); }
    Vec3 knob() { return hud().rockerRod->transform().localPosition; }
    Vec3 base() { return hud().rocker->transform().localPosition; }
    bool baseShown() { return hud().rocker->activeSelf(); }

    void down(int id, Vec2 p) {
        scene.input().fingerDown(id, p);
        frame();
    }
    void move(int id, Vec2 p) {
        scene.input().fingerMove(id, p);
        frame();
    }
    void up(int id, Vec2 p) {
        scene.input().fingerUp(id, p);
        frame();
    }
    void steer(Vec2 s) {
        scene.input().setSteer(s);
        frame();
    }
};

void expectVec(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct PlacementCase {
    Vec2 screen;
    Vec2 touch;
    Vec2 base;  // in the HUD's space
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << "window " << c.screen.x << "x" << c.screen.y << ", touch (" << c.touch.x << ", "
        << c.touch.y << ")";
}
struct StickPlacement : Stick, ::testing::WithParamInterface<PlacementCase> {};

struct MoveCase {
    const char* name;
    int mode, level;
    Vec2 offset;  // from the touch-down point, screen pixels
    Vec3 knob, dir;
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}
struct StickMove : Stick, ::testing::WithParamInterface<MoveCase> {};

}  // namespace

// The base appears under the finger whatever the window: the canvas is 720 x 1280 scaled to
// fit and centred, so pixels are converted to HUD units first.
TEST_P(StickPlacement, TouchDownShowsTheBaseUnderTheFinger) {
    const PlacementCase& c = GetParam();
    scene.setScreenSize(c.screen);
    start(1);
    EXPECT_FALSE(baseShown());
    down(0, c.touch);
    EXPECT_TRUE(baseShown());
    expectVec(base(), {c.base.x, c.base.y, 0.0f}, "base");
    expectVec(knob(), Vec3(0.0f), "knob");
    expectVec(heroDir(), Vec3(0.0f), "a touch-down alone does not steer");
}

INSTANTIATE_TEST_SUITE_P(Windows, StickPlacement,
                         ::testing::Values(PlacementCase{{720, 1280}, {460, 840}, {100, 200}},
                                           PlacementCase{{1440, 2560}, {920, 880}, {100, -200}},
                                           // Wider than the canvas: scale 1, centred with margins.
                                           PlacementCase{{1000, 1280}, {500, 640}, {0, 0}},
                                           // Narrower: scale 0.5.
                                           PlacementCase{{360, 1280}, {0, 640}, {-360, 0}}));

TEST_P(StickMove, TheKnobStaysWithinReachAndTheHeroFollowsTheFinger) {
    const MoveCase& c = GetParam();
    start(c.mode, c.level);
    const Vec2 at{300, 500};
    down(0, at);
    move(0, at + c.offset);
    expectVec(knob(), c.knob, "knob");
    expectVec(heroDir(), c.dir, "hero direction");
    EXPECT_TRUE(baseShown());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StickMove,
    ::testing::Values(
        MoveCase{"ClassicUp", 1, 1, {0, 100}, {0, 57, 0}, {0, 0, 1}},
        MoveCase{"ClearUp", 2, 1, {0, 100}, {0, 57, 0}, {0, 0, 1}},
        MoveCase{"LevelUpIsTurned", 3, 5, {0, 100}, {0, 57, 0}, {kSin37, 0, kCos37}},
        MoveCase{"ClassicShortRight", 1, 1, {30, 0}, {30, 0, 0}, {1, 0, 0}},
        MoveCase{"ClassicFarDownLeft", 1, 1, {-300, -400}, {-34.2f, -45.6f, 0}, {-0.6f, 0, -0.8f}},
        MoveCase{"ClassicExactlyAtReach", 1, 1, {0, -57}, {0, -57, 0}, {0, 0, -1}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A finger pressed on the level list and held through the loading screen steers as soon as the
// match reads touches, from where it is then.
TEST_F(Stick, APressHeldFromBeforeTheMatchTakesTheStick) {
    game::GameData::getInstance().setSelectMode(3);
    game::GameData::getInstance().setSelectLevel(1);
    logic().init();
    scene.input().fingerDown(0, {360.0f, 500.0f});
    for (int n = 0; n < 2000 && !logic().isUpdateEnable(); ++n)
        frame();
    ASSERT_TRUE(logic().isUpdateEnable());
    frame();  // the first frame the HUD reads touches: the held finger begins here
    EXPECT_TRUE(baseShown());
    move(0, {460.0f, 500.0f});
    EXPECT_GT(glm::length(heroDir()), 0.5f) << "the hero follows the held finger";
    up(0, {460.0f, 500.0f});
    EXPECT_FALSE(baseShown());
    EXPECT_FLOAT_EQ(glm::length(heroDir()), 0.0f);
}

TEST_F(Stick, ASecondFingerChangesNothing) {
    start(1);
    down(0, {300, 500});
    move(0, {300, 600});
    down(1, {600, 200});
    expectVec(base(), {-60, -140, 0}, "base stays at the first finger");
    move(1, {700, 200});
    expectVec(knob(), {0, 57, 0}, "knob");
    expectVec(heroDir(), {0, 0, 1}, "hero direction");
    // The owner still steers.
    move(0, {400, 500});
    expectVec(heroDir(), {1, 0, 0}, "hero direction after the owner moves");
}

TEST_F(Stick, ReturningToTheTouchDownPointStopsTheHeroWhileHeld) {
    start(1);
    down(0, {300, 500});
    move(0, {320, 560});
    ASSERT_NE(heroDir(), Vec3(0.0f));
    move(0, {300, 500});
    expectVec(heroDir(), Vec3(0.0f), "hero direction");
    expectVec(knob(), Vec3(0.0f), "knob");
    EXPECT_TRUE(baseShown());
    // Still held: another finger cannot take the stick.
    down(1, {100, 100});
    expectVec(base(), {-60, -140, 0}, "base");
}

TEST_F(Stick, LiftingStopsTheHeroAlsoInTheLevelMode) {
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        start(mode, 5);
        down(0, {300, 500});
        move(0, {300, 700});
        ASSERT_NE(heroDir(), Vec3(0.0f));
        up(0, {300, 700});
        EXPECT_EQ(heroDir(), Vec3(0.0f));
        EXPECT_FALSE(baseShown());
        // Idle again: the next finger takes the stick.
        down(4, {200, 100});
        EXPECT_TRUE(baseShown());
        expectVec(base(), {-160, -540, 0}, "base");
        up(4, {200, 100});
        logic().onGameOver();
    }
}

// A lifted finger that does not own the stick hides the base and stops the hero, but the owner
// keeps the stick and steers again when it moves, with the base hidden.
TEST_F(Stick, ANonOwnerLiftStopsTheHeroButKeepsTheOwner) {
    start(1);
    down(0, {300, 500});
    down(1, {600, 200});
    move(0, {300, 600});
    up(1, {600, 200});
    EXPECT_FALSE(baseShown());
    EXPECT_EQ(heroDir(), Vec3(0.0f));

    move(0, {200, 500});
    expectVec(heroDir(), {-1, 0, 0}, "the owner steers from its own touch-down point");
    EXPECT_FALSE(baseShown());
    down(2, {50, 50});
    EXPECT_FALSE(baseShown()) << "still owned: a new finger is ignored";

    up(0, {200, 500});
    down(3, {360, 640});
    EXPECT_TRUE(baseShown());
    expectVec(base(), Vec3(0.0f), "base");
}

// A tap on an advert boost presses the button only: the stick neither shows nor stops the hero.
TEST_F(Stick, ATapOnAHudButtonIsNotTheSticks) {
    start(1);
    const Vec3 b = hud().btnMax->transform().worldPosition();
    const Vec2 button = Canvas::canvasToScreen({b.x, b.y}, scene.screenSize());
    down(0, {300, 500});
    move(0, {300, 600});
    expectVec(heroDir(), {0, 0, 1}, "steering before the tap");
    down(1, button);
    up(1, button);
    EXPECT_TRUE(baseShown());
    expectVec(heroDir(), {0, 0, 1}, "the tap's lift does not stop the hero");
    up(0, {300, 600});

    down(2, button);  // while idle: the stick stays hidden and free
    EXPECT_FALSE(baseShown());
    up(2, button);
    down(3, {300, 500});
    EXPECT_TRUE(baseShown());
}

// A cancelled touch never ends, so the stick stays owned until a touch with that id ends or a
// new match starts.
TEST_F(Stick, ACancelledTouchKeepsTheStickUntilItsIdEndsOrTheNextMatch) {
    start(1);
    down(0, {300, 500});
    move(0, {300, 600});
    scene.input().fingerCancel(0);
    frame();
    EXPECT_TRUE(baseShown());
    expectVec(heroDir(), {0, 0, 1}, "a cancel does not stop the hero");

    down(1, {100, 100});
    expectVec(base(), {-60, -140, 0}, "a new finger is ignored");
    up(1, {100, 100});

    // The same id touching again is still the owner; its lift frees the stick.
    down(0, {500, 500});
    move(0, {600, 500});
    expectVec(heroDir(), {1, 0, 0}, "steers from the old touch-down point");
    up(0, {600, 500});
    down(2, {100, 100});
    expectVec(base(), {-260, -540, 0}, "free again");

    // A cancel and then a new match.
    scene.input().fingerCancel(2);
    frame();
    hud().init(game::GameMode::Classic, false);
    EXPECT_FALSE(baseShown());
    down(5, {460, 840});
    EXPECT_TRUE(baseShown());
    expectVec(base(), {100, 200, 0}, "the match start freed the stick");
}

TEST_F(Stick, KeysSteerAndTheirReleaseStopsTheHeroOnce) {
    start(1);
    steer({0, 1});
    expectVec(heroDir(), {0, 0, 1}, "up");
    steer({0.3f, 0.4f});
    expectVec(heroDir(), {0.6f, 0, 0.8f}, "a half-way stick is still a full direction");
    steer({0, 0});
    EXPECT_EQ(heroDir(), Vec3(0.0f));

    // Idle keys leave a direction set elsewhere (the autopilot) alone.
    hero().setDir({1, 0, 0});
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(heroDir(), Vec3(1, 0, 0));
}

TEST_F(Stick, KeysAreTurnedInTheLevelModeAndIgnoredWhileAFingerHoldsTheStick) {
    start(3, 5);
    steer({0, 1});
    expectVec(heroDir(), {kSin37, 0, kCos37}, "keys in the level mode");

    down(0, {300, 500});
    move(0, {300, 400});
    steer({1, 0});
    expectVec(heroDir(), {-kSin37, 0, -kCos37}, "the finger wins");
    // The finger's lift stops the hero; the keys still held then take over.
    scene.input().fingerUp(0, {300, 400});
    frame();
    expectVec(heroDir(), {kCos37, 0, -kSin37}, "keys after the lift");
    steer({0, 0});
    EXPECT_EQ(heroDir(), Vec3(0.0f));
}

TEST_F(Stick, KeysReleasedBetweenMatchesDoNotStopTheNextHero) {
    start(1);
    steer({1, 0});
    // The match ends and the HUD is hidden; the keys are let go over the results.
    logic().onGameOver();
    hud().gameObject().setActive(false);
    scene.input().setSteer({0, 0});
    for (int i = 0; i < 3; ++i)
        frame();
    start(1);
    hero().setDir({0, 0, 1});
    frame();
    EXPECT_EQ(heroDir(), Vec3(0, 0, 1));
}

// Reward diamonds fly in the HUD's space to the reward icon; the coin sound plays at most every
// 0.3 s.
TEST_F(Stick, RewardDiamondsFlyToTheIconWithTheCoinSoundAtMostEveryThirdOfASecond) {
    auto& tools = game::Tools::getInstance();
    std::chrono::system_clock::time_point now{};
    tools.setClock([&now] { return now; });
    start(3, 4);
    ASSERT_NE(hud().effect, nullptr);
    ASSERT_NE(hud().audioPlayer, nullptr);
    ASSERT_NE(hud().audioPlayer->gold2, nullptr);
    game::Effect& effect = *hud().effect;
    EXPECT_EQ(effect.gameObject().parent(), &hud().gameObject());
    expectVec(effect.transform().localPosition, Vec3(0.0f), "the effect shares the HUD's space");

    now += std::chrono::seconds(10);
    const size_t flying = effect.getFlys().size();
    const int plays = hud().audioPlayer->gold2->playCount();
    hud().playRewardAni();
    now += std::chrono::milliseconds(100);
    hud().playRewardAni();
    ASSERT_EQ(effect.getFlys().size(), flying + 2);
    EXPECT_EQ(hud().audioPlayer->gold2->playCount(), plays + 1);
    now += std::chrono::milliseconds(300);
    hud().playRewardAni();
    EXPECT_EQ(hud().audioPlayer->gold2->playCount(), plays + 2);

    const Vec3 icon =
        hud().transform().inverseTransformPoint(hud().rewardIcon->transform().worldPosition());
    game::Fly* last = effect.getFlys().back();
    expectVec(last->destPos, icon, "destination");
}
