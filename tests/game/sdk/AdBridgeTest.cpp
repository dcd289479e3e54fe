/*
 * Follows an advert request from SdkManager through the bridge component to the host, and the
 * host's answer back to the listener that asked. The answer is a text message addressed to the
 * bridge object by name; it waits for the next frame, is parsed as a result code and goes to the
 * single pending listener. SdkManager is a singleton, while the bridge and the placeholder picture
 * belong to a scene, so tests also check that the manager lets go of them when the scene ends. No
 * host and no bridge are different cases: the first grants a reward at once, the second refuses
 * it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HostBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/scene/GameScene.h"
#include "game/sdk/JaveInterface.h"
#include "game/sdk/NativeAd.h"
#include "game/sdk/SdkManager.h"

using game::JaveInterface;
using game::SdkManager;

namespace {

// Writes down every call the game makes into the host.
struct RecordingHost final : engine::HostObject {
    // Compares by value, so a whole list of calls can be checked at once, including order and
    // arguments.
    struct Call {
        std::string method;
        std::vector<int> args;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void call(std::string_view method, const std::vector<int>& args) override {
        // The method name is copied because a string_view may not outlive the call that passed it.
        calls.push_back({std::string(method), args});
    }
};

// The result codes a listener received.
struct Listener {
    std::vector<int> got;
    game::AdsListener fn() {
        // The callback keeps a pointer to this Listener, so the object has to stay in place for as
        // long as a request may still be answered.
        return [this](int code) { got.push_back(code); };
    }
};

// Builds the bridge and the placeholder in a small scene of their own. No host is attached here; a
// test that wants one sets it, which leaves the path without a host open to the others.
struct AdBridge : ::testing::Test {
    engine::Scene scene;
    RecordingHost host;
    game::GameSceneRefs refs;
    SdkManager& sdk = SdkManager::getInstance();

    void SetUp() override {
        // buildSdk() receives the canvas through refs, so it has to be filled in before the call.
        refs.canvas = scene.createObject("Canvas");
        refs.canvas->addComponent<engine::Canvas>();
        game::buildSdk(scene, refs, true);
    }
    JaveInterface& jave() { return *refs.jave; }
    // The host answers the way a phone does: a message for the bridge object, delivered on the
    // main thread at the start of the next frame.
    void answer(const std::string& text) {
        scene.host().sendMessage(game::kAdBridgeObjectName, JaveInterface::kCallbackMethod, text);
        scene.runFrame(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(AdBridge, RequestsReachTheHostByNameWithTheirArgumentsInOrder) {
    scene.host().setHost(&host);
    Listener l;
    jave().playBannerAd(1);
    jave().playNativeAd(0);
    sdk.playInterstitialAd();
    sdk.playRewardVideoAd(l.fn());
    // Interstitial and reward adverts share one host method and differ in the first argument: 1
    // for the interstitial, 2 for the reward.
    const std::vector<RecordingHost::Call> expected = {{"playAds_banner", {1}},
                                                       {"playAds_native", {0}},
                                                       {"playAds_reward", {1, 0}},
                                                       {"playAds_reward", {2, 0}}};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(l.got.empty());  // waits for the host
    EXPECT_TRUE(jave().waiting());
}

TEST_F(AdBridge, WatchedAdvertGrantsOnceWithTheLogLine) {
    scene.host().setHost(&host);
    Listener l;
    sdk.playRewardVideoAd(l.fn());
    engine::LogCapture log;
    // Sent by hand and not through answer(), which would run the frame at once and leave no moment
    // to check that nothing has arrived yet.
    scene.host().sendMessage(game::kAdBridgeObjectName, JaveInterface::kCallbackMethod, "1");
    EXPECT_TRUE(l.got.empty());  // nothing before the next frame
    scene.runFrame(1.0f / 60.0f);
    EXPECT_EQ(l.got, std::vector<int>{1});
    // Compares the complete log, so a second line from the same answer would fail too.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"adsCallBack(): data = 1    ret = 1"});
    // A second "1" right after finds nothing pending.
    log.clear();
    answer("1");
    EXPECT_EQ(l.got, std::vector<int>{1});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdBridge, ASecondRequestTakesOverTheFirstOnesAnswer) {
    scene.host().setHost(&host);
    Listener first, second;
    sdk.playRewardVideoAd(first.fn());
    sdk.playRewardVideoAd(second.fn());
    answer("1");
    // There is room for one pending listener. The first answer goes to the newer request and
    // empties the slot, so this one reaches nobody.
    answer("1");
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<int>{1});
}

TEST_F(AdBridge, InterstitialLeavesThePendingRewardAlone) {
    scene.host().setHost(&host);
    Listener l;
    sdk.playRewardVideoAd(l.fn());
    // Uses the same host method as the reward but brings no listener, so it must not replace the
    // one that is waiting.
    sdk.playInterstitialAd();
    EXPECT_TRUE(jave().waiting());
    answer("1");
    EXPECT_EQ(l.got, std::vector<int>{1});
}

TEST_F(AdBridge, ListenerMayAskForTheNextAdvert) {
    scene.host().setHost(&host);
    Listener again;
    std::vector<int> got;
    sdk.playRewardVideoAd([&](int code) {
        got.push_back(code);
        // Asks again while the first answer is still being delivered. The pending slot has to be
        // emptied before the listener runs; emptying it afterwards would wipe out this new
        // request.
        sdk.playRewardVideoAd(again.fn());
    });
    answer("1");
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_TRUE(jave().waiting());  // the request made inside the listener is not lost
    answer("1");
    EXPECT_EQ(again.got, std::vector<int>{1});
}

// A text the host may send and the code that must come out of it.
struct ParseCase {
    const char* text;
    std::optional<int> code;  // none: not a number, the request is dropped
};
struct AdsCallBackText : AdBridge, ::testing::WithParamInterface<ParseCase> {};

TEST_P(AdsCallBackText, ClearsThePendingRequestAndPassesTheNumber) {
    const ParseCase& c = GetParam();
    scene.host().setHost(&host);
    Listener l;
    sdk.playRewardVideoAd(l.fn());
    engine::LogCapture log;
    answer(c.text);
    // The request ends even when the text cannot be read, so a bad answer does not leave the game
    // waiting.
    EXPECT_FALSE(jave().waiting());
    if (c.code) {
        EXPECT_EQ(l.got, std::vector<int>{*c.code});
        // The log shows the text as it came, spaces included, next to the number read from it: " 7
        // " is logged with ret = 7.
        EXPECT_TRUE(log.contains("adsCallBack(): data = " + std::string(c.text) +
                                 "    ret = " + std::to_string(*c.code)));
    } else {
        EXPECT_TRUE(l.got.empty());
        EXPECT_FALSE(log.contains("ret ="));
        EXPECT_TRUE(log.contains("not a result code"));
    }
}

// Blanks around the number and a leading sign are accepted, and an empty text counts as 0. Dropped
// are fractions, trailing characters, a blank inside, a sign without digits and values outside
// int: -2147483648 still fits, 2147483648 is one too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsCallBackText,
    ::testing::Values(ParseCase{"1", 1}, ParseCase{"0", 0}, ParseCase{"2", 2}, ParseCase{"-1", -1},
                      ParseCase{" 7 ", 7}, ParseCase{"\t+3\n", 3}, ParseCase{"", 0},
                      ParseCase{"-2147483648", std::numeric_limits<int>::min()},
                      ParseCase{"x", std::nullopt}, ParseCase{"1.5", std::nullopt},
                      ParseCase{"1x", std::nullopt}, ParseCase{"- 1", std::nullopt},
                      ParseCase{"+", std::nullopt}, ParseCase{"1 2", std::nullopt},
                      ParseCase{"2147483648", std::nullopt},
                      ParseCase{"99999999999999999999", std::nullopt}));

TEST_F(AdBridge, WithoutHostEveryRewardIsGrantedAtOnceAndNothingElseHappens) {
    Listener l;
    engine::LogCapture log;
    sdk.playRewardVideoAd(l.fn());
    // The listener has run inside the request itself; no frame was needed.
    EXPECT_EQ(l.got, std::vector<int>{1});
    EXPECT_FALSE(jave().waiting());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"adsCallBack(): data = 1    ret = 1"});
    sdk.playInterstitialAd();
    jave().playBannerAd(1);
    jave().playNativeAd(1);
    EXPECT_EQ(l.got, std::vector<int>{1});
    // A host attached later is reached by the next request.
    scene.host().setHost(&host);
    sdk.playRewardVideoAd(l.fn());
    // The list holds just the last request, so those made while no host was attached were not kept
    // for later.
    EXPECT_EQ(host.calls, (std::vector<RecordingHost::Call>{{"playAds_reward", {2, 0}}}));
    // Still one entry: with a host attached, the new request waits for its answer.
    EXPECT_EQ(l.got, std::vector<int>{1});
}

TEST_F(AdBridge, AnswerWithNothingPendingIsIgnored) {
    engine::LogCapture log;
    // Once straight into the bridge and once as a message, so neither way in may react or log when
    // nothing is pending.
    jave().adsCallBack("1");
    answer("1");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdBridge, AnswerSentFromAnotherThreadArrivesOnTheNextFrame) {
    scene.host().setHost(&host);
    Listener l;
    // Remembered so that the thread the listener runs on can be compared with the one that runs
    // frames.
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id calledOn;
    sdk.playRewardVideoAd([&](int code) {
        calledOn = std::this_thread::get_id();
        l.got.push_back(code);
    });
    // Joining first makes sure the message has been sent, so the empty list afterwards shows that
    // sending alone does not call the listener.
    std::thread([&] {
        scene.host().sendMessage(game::kAdBridgeObjectName, "adsCallBack", "1");
    }).join();
    EXPECT_TRUE(l.got.empty());
    scene.runFrame(1.0f / 60.0f);
    EXPECT_EQ(l.got, std::vector<int>{1});
    EXPECT_EQ(calledOn, main);
}

// The manager's banner call stops before the bridge, while the bridge's own playBannerAd() does
// reach the host.
TEST_F(AdBridge, BannerRequestHasNoEffect) {
    scene.host().setHost(&host);
    sdk.playBannerAd(1);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(refs.nativeAd->show->gameObject().activeSelf());
}

TEST_F(AdBridge, PlaceholderShowsAPictureOfItsFramesAndHides) {
    game::NativeAd& ad = *refs.nativeAd;
    ASSERT_EQ(sdk.nativeAd(), &ad);
    ASSERT_EQ(ad.frames.size(), 3u);
    EXPECT_FALSE(ad.show->gameObject().activeSelf());  // hidden at start
    engine::LogCapture log;
    sdk.playNativeAd(1);
    EXPECT_TRUE(ad.show->gameObject().activeInHierarchy());
    EXPECT_TRUE(log.contains("NativeAd.setVisible(): visible = true"));
    sdk.playNativeAd(0);
    EXPECT_FALSE(ad.show->gameObject().activeSelf());
    EXPECT_TRUE(log.contains("NativeAd.setVisible(): visible = false"));
    sdk.playNativeAd(1);
    // Asked while the picture is visible, so it proves that 2 hides it and is not merely ignored.
    sdk.playNativeAd(2);  // only 1 shows
    EXPECT_FALSE(ad.show->gameObject().activeSelf());

    // Each showing draws again: over many showings every picture comes up, nothing else does.
    game::Tools::getInstance().setSeed(7);
    // The fixed seed makes the draws repeatable, and 60 of them leave ample room for three
    // pictures to turn up.
    std::set<const engine::Sprite*> seen;
    for (int i = 0; i < 60; ++i) {
        ad.setVisible(true);
        seen.insert(ad.show->sprite);
    }
    // Equal sets check both directions: no frame is left out, and no sprite from elsewhere or null
    // slips in.
    EXPECT_EQ(seen, std::set<const engine::Sprite*>(ad.frames.begin(), ad.frames.end()));
    // Hiding keeps the picture it had.
    const engine::Sprite* last = ad.show->sprite;
    ad.setVisible(false);
    EXPECT_EQ(ad.show->sprite, last);
}

TEST_F(AdBridge, PlaceholderWithoutFramesStillShows) {
    game::NativeAd& ad = *refs.nativeAd;
    // With nothing to draw from, choosing a picture has to be skipped; the object is still
    // switched on and its sprite stays null.
    ad.frames.clear();
    ad.show->sprite = nullptr;
    ad.setVisible(true);
    EXPECT_TRUE(ad.show->gameObject().activeSelf());
    EXPECT_EQ(ad.show->sprite, nullptr);
}

TEST_F(AdBridge, PlaceholderSitsAtTheBottomOfTheCanvasAndIsDrawnWhenShown) {
    game::NativeAd& ad = *refs.nativeAd;
    const engine::Vec3 p = ad.show->transform().localPosition;
    // Near the bottom edge, above the strip the frame-rate label keeps.
    EXPECT_LE(p.y - ad.show->size.y / 2, -640.0f + 60.0f);
    // p.y is the picture's centre and -640 the canvas bottom, so its lower edge must lie between
    // -600 and -580.
    EXPECT_GE(p.y - ad.show->size.y / 2, -640.0f + 40.0f);
    EXPECT_LE(ad.show->size.x, 720.0f);
    // Builds a fresh draw list on each call and looks for the placeholder in it; an entry without
    // a sprite does not count as drawn.
    auto drawn = [&] {
        engine::UiDrawList list;
        scene.ui().buildDrawList(list);
        for (const auto& item : list) {
            if (item.object == &ad.show->gameObject()) return item.sprite != nullptr;
        }
        return false;
    };
    EXPECT_FALSE(drawn());
    sdk.playNativeAd(1);
    EXPECT_TRUE(drawn());
}

TEST(AdBridgeLifetime, ComponentsLeaveTheManagerWithTheirScene) {
    SdkManager& sdk = SdkManager::getInstance();
    {
        // The inner block ends the scene before the checks that follow, while the manager lives
        // on.
        engine::Scene scene;
        game::GameSceneRefs refs;
        refs.canvas = scene.createObject("Canvas");
        game::buildSdk(scene, refs, true);
        EXPECT_EQ(sdk.javeInterface(), refs.jave);
        EXPECT_EQ(sdk.nativeAd(), refs.nativeAd);
    }
    // Both pointers must be null by now, or the requests below would reach destroyed components.
    EXPECT_EQ(sdk.javeInterface(), nullptr);
    EXPECT_EQ(sdk.nativeAd(), nullptr);
    // Requests made without any bridge are refused with a log line, never crash.
    engine::LogCapture log;
    bool called = false;
    sdk.playRewardVideoAd([&](int) { called = true; });
    sdk.playInterstitialAd();
    sdk.playNativeAd(1);  // no placeholder: nothing
    sdk.playBannerAd(1);
    // With no bridge the listener is not called at all, whereas a bridge without a host would have
    // granted the reward.
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.contains("no advert bridge"));
}

TEST(AdBridgeLifetime, BridgeObjectGoingAwayStopsTakingMessages) {
    engine::Scene scene;
    game::GameSceneRefs refs;
    refs.canvas = scene.createObject("Canvas");
    game::buildSdk(scene, refs, true);
    scene.destroy(&refs.jave->gameObject());
    // A frame runs between destroying the object and sending, so the message meets a scene in
    // which the removal has taken effect.
    scene.runFrame(1.0f / 60.0f);
    engine::LogCapture log;
    scene.host().sendMessage(game::kAdBridgeObjectName, "adsCallBack", "1");
    scene.runFrame(1.0f / 60.0f);
    // The message finds no object of that name; it is logged and dropped.
    EXPECT_TRUE(log.contains("unknown receiver"));
}

// The bridge in the real game scene: registered by the time the build ends, under the name the
// host addresses, with the placeholder hidden over the HUD.
TEST(AdBridgeGameScene, BuiltSceneHasTheBridgeAndAHiddenPlaceholder) {
    // The store is replaced by an empty one in memory before GameData loads from it, so the scene
    // starts from a fresh record and not from what an earlier test saved.
    engine::KeyValueStore::resetSharedInMemory();
    game::GameData::getInstance().reset();
    game::GameData::getInstance().initData();
    engine::Scene scene;
    game::GameSceneRefs refs = game::buildGameScene(scene, true);
    // Asserted and not just expected, as the next line goes through the pointer.
    ASSERT_NE(refs.jave, nullptr);
    EXPECT_EQ(refs.jave->gameObject().name(), game::kAdBridgeObjectName);
    EXPECT_EQ(SdkManager::getInstance().javeInterface(), refs.jave);
    EXPECT_EQ(SdkManager::getInstance().nativeAd(), refs.nativeAd);
    EXPECT_EQ(refs.nativeAd->frames.size(), 3u);
    scene.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(refs.nativeAd->show->gameObject().activeInHierarchy());

    RecordingHost host;
    scene.host().setHost(&host);
    Listener l;
    SdkManager::getInstance().playRewardVideoAd(l.fn());
    scene.host().sendMessage(game::kAdBridgeObjectName, "adsCallBack", "1");
    scene.runFrame(1.0f / 60.0f);
    EXPECT_EQ(l.got, std::vector<int>{1});
    SdkManager::getInstance().playNativeAd(1);
    EXPECT_TRUE(refs.nativeAd->show->gameObject().activeInHierarchy());
    // The placeholder takes presses over it; the game behind it does not see them.
    const engine::Vec2 at = engine::Canvas::canvasToScreen(
        engine::Vec2(refs.nativeAd->show->transform().localPosition), scene.screenSize());
    // hitTest() works in screen coordinates, so the placeholder's centre is converted from canvas
    // space first. The picture must be the topmost hit there.
    EXPECT_EQ(scene.ui().hitTest(at).object, &refs.nativeAd->show->gameObject());
}
