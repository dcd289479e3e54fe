/*
 * Checks the demo advert host frame by frame: what it draws, what it answers and when. Part of the
 * tests put the host alone in a scene, send it `playAds_reward` calls and collect its
 * `adsCallBack` messages. The others build the game with or without the host and go through
 * `SdkManager`, so the answer arrives as a reward code in a callback. Time passes only through
 * `runFrame`, which makes each frame count a duration. The SDK manager, the game data and the
 * texts are shared by the process, so tests that change them set them up or put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoAdHost.h"
#include "app/GameSetup.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/sdk/JaveInterface.h"
#include "game/sdk/NativeAd.h"
#include "game/sdk/SdkManager.h"

using app::DemoAdHost;

namespace {

// Sixty frames make one second of scene time, so the frame counts below read as durations: the 5 s
// countdown is 300 frames, `run(400)` is about 6.7 s.
constexpr float kDt = 1.0f / 60.0f;

// One answer from the host as the receiver got it. The defaulted comparison lets a whole vector be
// compared at once, which checks the number and order of answers as well as their content.
struct Message {
    std::string method, text;
    bool operator==(const Message&) const = default;
};

// A pointer press and release at a canvas point, one frame each, as the mouse gives them.
void tap(engine::Scene& scene, engine::Vec2 canvasPoint) {
    // Converted with the screen size of this moment, so a test that changes the size must do so
    // before it taps.
    const engine::Vec2 at = engine::Canvas::canvasToScreen(canvasPoint, scene.screenSize());
    scene.input().fingerDown(0, at);
    // The press gets a frame of its own, so the release comes in a later frame and not in the same
    // one. A tap therefore moves every countdown on by two frames.
    scene.runFrame(kDt);
    scene.input().fingerUp(0, at);
    scene.runFrame(kDt);
}

bool drawsText(const engine::Scene& scene, const std::string& text) {
    engine::UiDrawList list;
    // The cast is there because the draw list is built through the scene's `ui()`, while callers
    // pass a const scene. An item counts only if its whole text is equal; a longer text that
    // contains it does not.
    const_cast<engine::Scene&>(scene).ui().buildDrawList(list);
    for (const auto& item : list) {
        if (item.kind == engine::UiDrawItem::Kind::Text && item.text == text) return true;
    }
    return false;
}

// The host alone, answering a receiver of the test's own.
struct DemoHost : ::testing::Test {
    engine::Scene scene;
    // Points at a component living in `scene`, so it is valid only until its object is destroyed.
    DemoAdHost* host = nullptr;
    std::vector<Message> got;

    void SetUp() override {
        host = &app::attachDemoAdHost(scene, "Probe");
        // The receiver has the same name as the one given to `attachDemoAdHost`; that name is how
        // the host's answers find their way here.
        scene.host().addReceiver("Probe",
                                 [this](const std::string& method, const std::string& text) {
                                     got.push_back({method, text});
                                 });
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene.runFrame(kDt);
    }
    // The first argument picks the kind of advert, 2 for rewarded and 1 for interstitial. The
    // second is 0 in both.
    void rewarded() { scene.host().call("playAds_reward", {2, 0}); }
    void interstitial() { scene.host().call("playAds_reward", {1, 0}); }
};

}  // namespace

TEST_F(DemoHost, RewardedAdvertRunsItsCountdownThenAnswersOne) {
    ASSERT_TRUE(scene.host().hasHost());
    EXPECT_FALSE(host->showing());
    EXPECT_FALSE(drawsText(scene, game::Texts::current().ad_picture));
    rewarded();
    EXPECT_TRUE(host->showing());
    // The advert opens inside the call itself: the countdown already reads 5 before a frame has
    // run.
    EXPECT_EQ(host->countdown->text, "5");
    scene.runFrame(kDt);  // the frame of the request
    EXPECT_TRUE(drawsText(scene, game::Texts::current().ad_picture));
    run(294);  // 4.9 s
    EXPECT_TRUE(host->showing());
    // By now 295 frames have run, about 4.92 s. The 0.08 s left still reads 1, so the label rounds
    // up and does not drop to 0 early.
    EXPECT_EQ(host->countdown->text, "1");
    EXPECT_TRUE(got.empty());
    run(8);  // past 5 s, and the frame that delivers the answer
    EXPECT_FALSE(host->showing());
    EXPECT_FALSE(drawsText(scene, game::Texts::current().ad_picture));
    EXPECT_EQ(got, (std::vector<Message>{{"adsCallBack", "1"}}));
    // Longer than a whole countdown, so a host that kept counting after its answer would be caught
    // sending a second one.
    run(400);
    EXPECT_EQ(got.size(), 1u);
}

struct CloseCase {
    engine::Vec2 screen;
};
// Adds a parameter to the existing fixture, so the window shapes run with the same host and
// receiver as the plain tests.
struct DemoHostClose : DemoHost, ::testing::WithParamInterface<CloseCase> {};

// The close button works with the mouse on any window shape the canvas is fitted into.
TEST_P(DemoHostClose, ClosingEarlyAnswersZero) {
    // Set before the request and the tap, because the tap's screen point depends on it.
    scene.setScreenSize(GetParam().screen);
    rewarded();
    run(60);
    tap(scene, DemoAdHost::kClosePosition);
    EXPECT_FALSE(host->showing());
    // Closing hides the advert at once, but the answer is looked for only after one more frame.
    scene.runFrame(kDt);
    EXPECT_EQ(got, (std::vector<Message>{{"adsCallBack", "0"}}));
    run(400);  // the countdown does not go on to answer again
    EXPECT_EQ(got.size(), 1u);
}

// The first two sizes have the same 9:16 shape at different scales; the others are a landscape
// window and one much taller than 9:16, where the canvas cannot be fitted in the same way.
INSTANTIATE_TEST_SUITE_P(Screens, DemoHostClose,
                         ::testing::Values(CloseCase{{720, 1280}}, CloseCase{{1080, 1920}},
                                           CloseCase{{1280, 720}}, CloseCase{{540, 1400}}));

TEST_F(DemoHost, PressesElsewhereNeitherCloseNorReachTheGame) {
    bool gameClicked = false;
    // A game button under the advert, on the game's own canvas.
    engine::GameObject* gameCanvas = scene.createObject("Canvas");
    gameCanvas->addComponent<engine::Canvas>();
    engine::GameObject* button = scene.createObject("Button", gameCanvas);
    button->addComponent<engine::Button>().size = {300, 300};
    button->getComponent<engine::Button>()->onClick = [&] { gameClicked = true; };
    rewarded();
    tap(scene, {0, 0});
    // The mirror image of the close button across the canvas's middle. It shows that the close
    // button reacts to its own place and not to its whole row.
    tap(scene, {-DemoAdHost::kClosePosition.x, DemoAdHost::kClosePosition.y});  // the countdown
    EXPECT_TRUE(host->showing());
    EXPECT_FALSE(gameClicked);
    EXPECT_TRUE(got.empty());
}

TEST_F(DemoHost, InterstitialShowsTheSamePlaceholderAndAnswersNothing) {
    interstitial();
    EXPECT_TRUE(host->showing());
    EXPECT_FALSE(host->rewarded());
    // 320 frames are about 5.3 s, so this advert ends by its countdown. The second one is closed
    // by hand, which covers both ways out.
    run(320);
    EXPECT_FALSE(host->showing());
    interstitial();
    run(30);
    tap(scene, DemoAdHost::kClosePosition);
    EXPECT_FALSE(host->showing());
    // Leaves time for an answer to be delivered, so that the empty list means none was sent.
    run(2);
    EXPECT_TRUE(got.empty());
}

TEST_F(DemoHost, InterstitialNeverCutsARewardedAdvertShort) {
    rewarded();
    run(120);
    interstitial();
    EXPECT_TRUE(host->rewarded());
    // 320 frames since the rewarded request but only 200, about 3.3 s, since the interstitial one.
    // The answer is there only if the second request left both the kind and the countdown alone.
    run(200);
    EXPECT_EQ(got, (std::vector<Message>{{"adsCallBack", "1"}}));
}

TEST_F(DemoHost, RewardedRequestWhileOneShowsStartsOverAndIsAnsweredOnce) {
    rewarded();
    run(240);  // 4 s
    rewarded();
    // This is only 2 s into the second countdown. The 200 frames after it bring that one to 320,
    // past its own 5 s, and the single answer then stands for both requests.
    run(120);  // 6 s from the first request: the first alone would have been answered
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(host->showing());
    run(200);
    EXPECT_EQ(got, (std::vector<Message>{{"adsCallBack", "1"}}));
}

TEST_F(DemoHost, InterstitialUpgradedByARewardedRequestOwesTheReward) {
    interstitial();
    run(60);
    rewarded();
    // Enough for a full countdown from the second request. An advert that stayed an interstitial
    // would end with no answer at all.
    run(320);
    EXPECT_EQ(got, (std::vector<Message>{{"adsCallBack", "1"}}));
}

// A call the host does not act on, with the part of the log line expected for it.
struct OddCall {
    const char* method;
    std::vector<int> args;
    const char* logged;
};
struct DemoHostOddCalls : DemoHost, ::testing::WithParamInterface<OddCall> {};

TEST_P(DemoHostOddCalls, AreLoggedAndShowNothing) {
    // Has to exist before the call, since it is the call that writes the line.
    engine::LogCapture log;
    scene.host().call(GetParam().method, GetParam().args);
    EXPECT_FALSE(host->showing());
    EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().method;
    run(400);
    EXPECT_TRUE(got.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoHostOddCalls,
    ::testing::Values(OddCall{"playAds_banner", {1}, "playAds_banner(1)"},
                      OddCall{"playAds_native", {0}, "playAds_native(0)"},
                      OddCall{
                          "playAds_reward", {0, 0}, "unexpected arguments playAds_reward(0, 0)"},
                      OddCall{"playAds_reward", {2}, "unexpected arguments playAds_reward(2)"},
                      OddCall{"playAds_reward", {}, "unexpected arguments playAds_reward()"},
                      OddCall{"playAds_video", {2, 0}, "unknown method playAds_video(2, 0)"}));

TEST_F(DemoHost, GoingAwayWithItsObjectLeavesNoHostBehind) {
    scene.destroy(&host->gameObject());
    // One frame for the destruction to take effect. From here on `host` must not be used; the
    // checks ask the scene instead.
    scene.runFrame(kDt);
    EXPECT_FALSE(scene.host().hasHost());
    EXPECT_FALSE(scene.host().call("playAds_reward", {2, 0}));
}

namespace {

// The game as the program builds it (--ads demo or not), with the advert bridge in its scene.
struct DemoHostInGame : ::testing::Test {
    engine::Scene scene;
    // The manager is one for the whole process and outlives each test's scene; building a scene is
    // what gives it a bridge to use.
    game::SdkManager& sdk = game::SdkManager::getInstance();

    void SetUp() override {
        // The store is emptied before the game data is set up again, so no record from an earlier
        // test can be read back.
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        game::GameData::getInstance().initData();
    }
    void build(const std::string& ads) {
        app::Options o;
        o.ads = ads;
        app::buildSceneFor(scene, o);
        ASSERT_NE(sdk.javeInterface(), nullptr);
        scene.runFrame(kDt);
    }
    DemoAdHost* host() {
        // Looked up by name on each call, so it gives null when the game was built without the
        // demo host.
        engine::GameObject* o = scene.root().find("DemoAdHost");
        return o ? o->getComponent<DemoAdHost>() : nullptr;
    }
};

}  // namespace

TEST_F(DemoHostInGame, WatchedToTheEndGrantsTheReward) {
    build("demo");
    ASSERT_NE(host(), nullptr);
    std::vector<int> got;
    engine::LogCapture log;
    sdk.playRewardVideoAd([&](int code) { got.push_back(code); });
    EXPECT_TRUE(host()->showing());
    for (int i = 0; i < 290; ++i)
        scene.runFrame(kDt);
    EXPECT_TRUE(got.empty());
    // 290 frames are about 4.8 s and 310 about 5.2 s, so the reward must fall between the two
    // checks.
    for (int i = 0; i < 20; ++i)
        scene.runFrame(kDt);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_TRUE(log.contains("adsCallBack(): data = 1    ret = 1"));
}

TEST_F(DemoHostInGame, ClosedEarlyGrantsNothing) {
    build("demo");
    std::vector<int> got;
    sdk.playRewardVideoAd([&](int code) { got.push_back(code); });
    for (int i = 0; i < 90; ++i)
        scene.runFrame(kDt);
    tap(scene, DemoAdHost::kClosePosition);
    scene.runFrame(kDt);
    EXPECT_EQ(got, std::vector<int>{0});
    EXPECT_FALSE(host()->showing());
}

TEST_F(DemoHostInGame, WithoutTheOptionThereIsNoHostAndRewardsComeAtOnce) {
    build("");
    EXPECT_EQ(host(), nullptr);
    EXPECT_FALSE(scene.host().hasHost());
    std::vector<int> got;
    sdk.playRewardVideoAd([&](int code) { got.push_back(code); });
    // No frame runs after the request: without a host the callback is called before
    // `playRewardVideoAd` returns.
    EXPECT_EQ(got, std::vector<int>{1});
}

// The native advert placeholder stands only where a host can fill it.
TEST_F(DemoHostInGame, ThePlaceholderIsBuiltOnlyWithTheDemoHost) {
    // The list holds C strings, and the loop variable turns each into a `std::string`, so the
    // comparison below is by content. With "demo" first, the second pass also proves that the
    // shared manager has let go of the first scene's native advert.
    for (const std::string ads : {"demo", ""}) {
        SCOPED_TRACE("--ads '" + ads + "'");
        engine::Scene fresh;
        app::Options o;
        o.ads = ads;
        app::buildSceneFor(fresh, o);
        fresh.runFrame(kDt);
        engine::GameObject* canvas = fresh.root().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        const bool expected = ads == "demo";
        EXPECT_EQ(canvas->find("NativeAd") != nullptr, expected);
        EXPECT_EQ(sdk.nativeAd() != nullptr, expected);
        if (expected) {
            sdk.playNativeAd(1);
            EXPECT_TRUE(sdk.nativeAd()->show->gameObject().activeInHierarchy());
            sdk.playNativeAd(0);
            EXPECT_FALSE(sdk.nativeAd()->show->gameObject().activeInHierarchy());
        } else {
            sdk.playNativeAd(1);  // nothing to show, and nothing breaks
            sdk.playNativeAd(0);
        }
    }
}

namespace {

// Every text the host's overlay draws now.
std::vector<std::string> hostTexts(engine::Scene& scene) {
    // The list covers the scene's whole UI, so these are the host's texts alone only where nothing
    // else draws, as in `DemoHost`.
    engine::UiDrawList list;
    scene.ui().buildDrawList(list);
    std::vector<std::string> out;
    for (const auto& item : list) {
        if (item.kind == engine::UiDrawItem::Kind::Text && !item.text.empty())
            out.push_back(item.text);
    }
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

}  // namespace

TEST_F(DemoHost, ItsTextsComeFromTheTableInUseInBothLanguages) {
    for (const game::Language language : {game::Language::Chinese, game::Language::English}) {
        game::Texts::setLanguage(language);
        // Passes the new language on to a scene that already stands; the host was attached before
        // the language was chosen.
        game::applyTexts(scene);
        const game::TextCfg& text = game::Texts::current();
        SCOPED_TRACE(std::string(game::Texts::code(language)));
        rewarded();
        scene.runFrame(kDt);
        std::vector<std::string> shown = hostTexts(scene);
        EXPECT_TRUE(has(shown, text.ad_rewardedCaption));
        EXPECT_TRUE(has(shown, text.ad_note));
        EXPECT_TRUE(has(shown, text.ad_picture));
        // Ends the advert without waiting for its countdown. An interstitial request would not
        // replace a rewarded advert still showing.
        host->finish(false);
        interstitial();
        scene.runFrame(kDt);
        shown = hostTexts(scene);
        EXPECT_TRUE(has(shown, text.ad_interstitialCaption));
        EXPECT_FALSE(has(shown, text.ad_rewardedCaption));
        host->finish(false);
    }
    // The language is shared by the process, so it is put back for the tests that follow.
    game::Texts::setLanguage(game::Language::Chinese);
}

TEST_F(DemoHost, TellsWhenItCoversAndUncoversTheGame) {
    std::vector<bool> covers;
    host->onCover = [&](bool covered) { covers.push_back(covered); };
    rewarded();
    rewarded();  // starts over: still one cover
    run(10);
    host->finish(false);
    interstitial();
    run(400);
    // The two rewarded requests give one `true`, `finish` gives `false`, and the interstitial
    // gives `true` and then `false` when its countdown runs out.
    EXPECT_EQ(covers, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DemoHostInGame, AnAdvertPausesTheMatchUntilItCloses) {
    build("demo");
    game::Logic* logic = nullptr;
    game::GameUI* hud = nullptr;
    for (engine::Component* c : scene.components()) {
        if (auto* l = dynamic_cast<game::Logic*>(c)) logic = l;
        if (auto* h = dynamic_cast<game::GameUI*>(c)) hud = h;
    }
    ASSERT_NE(logic, nullptr);
    ASSERT_NE(hud, nullptr);
    // The mode is chosen before `init`, which starts the match.
    game::GameData::getInstance().setSelectMode(1);
    logic->init();
    for (int n = 0; n < 3000 && !logic->isUpdateEnable(); ++n)
        scene.runFrame(kDt);
    ASSERT_TRUE(logic->isUpdateEnable());
    scene.runFrame(kDt);
    // The HUD's speed button asks for a rewarded advert.
    std::vector<int> got;
    sdk.playRewardVideoAd([&](int code) { got.push_back(code); });
    ASSERT_TRUE(host()->showing());
    scene.runFrame(kDt);
    // Read after the advert has had one frame, so the match is already frozen. The 2 s that follow
    // stay within the countdown, and the exact comparison holds because a frozen clock is not
    // touched at all.
    const float clock = logic->getDownTime();
    EXPECT_TRUE(logic->isFrozen());
    for (int i = 0; i < 120; ++i)
        scene.runFrame(kDt);
    EXPECT_EQ(logic->getDownTime(), clock) << "the clock stands still behind the advert";
    tap(scene, DemoAdHost::kClosePosition);
    scene.runFrame(kDt);
    EXPECT_FALSE(host()->showing());
    EXPECT_EQ(got, std::vector<int>{0});
    EXPECT_FALSE(logic->isFrozen());
    for (int i = 0; i < 60; ++i)
        scene.runFrame(kDt);
    // The clock counts down, so a smaller value shows that the match goes on.
    EXPECT_LT(logic->getDownTime(), clock);
    (void)hud;
}
