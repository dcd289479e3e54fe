#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HostBridge.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/SignIn.h"
#include "game/screens/Skin.h"
#include "game/sdk/JaveInterface.h"
#include "support/FreshGame.h"
#include "support/Screens.h"

namespace testing_support {

// 2024-03-09 12:00 UTC as a Unix time, and its UTC day number.
constexpr std::int64_t kNoonUnix = 1709985600;
constexpr std::int64_t kToday =
    (kNoonUnix * game::Tools::kTicksPerSecond + game::Tools::kUnixEpochTicks) /
    game::Tools::kTicksPerDay;

inline std::chrono::system_clock::time_point unixTime(std::int64_t seconds) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(seconds)));
}

// Writes down the host calls; the test answers the rewarded adverts itself.
struct AdvertHost final : engine::HostObject {
    int rewardRequests = 0;
    void call(std::string_view method, const std::vector<int>& args) override {
        if (method == game::JaveInterface::kRewardMethod && !args.empty() && args[0] == 2)
            ++rewardRequests;
    }
};

// The game's whole scene on a fresh record and a fixed wall clock (noon of kToday), with
// today's sign-in already collected so that the menu stays up; the screen is the canvas's
// reference size.
struct FrontEndFixture : ::testing::Test {
    engine::Scene scene;
    game::GameSceneRefs refs;
    game::GameData& data = game::GameData::getInstance();
    AdvertHost host;

    void SetUp() override {
        testing_support::freshGame(5);
        setDay(0);
        scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
        refs = game::buildGameScene(scene);
        data.mData.mLastSignInTime = kToday;
        settle();
    }
    void TearDown() override { game::Tools::getInstance().setClock({}); }

    // The wall clock at noon, days after kToday.
    void setDay(int days) {
        game::Tools::getInstance().setClock(
            [days] { return unixTime(kNoonUnix + static_cast<std::int64_t>(days) * 86400); });
    }

    void frame(float dt = 1.0f / 60.0f) { scene.runFrame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Long enough for any appear or disappear animation to end.
    void settle() { frames(45); }

    game::Cover& cover() { return *screen<game::Cover>(refs); }
    game::Logic& logic() { return *refs.logic; }

    // The stored record, as the next start of the game would read it.
    std::string stored() const {
        return engine::KeyValueStore::shared().get(game::GameData::kDataKey).value_or("");
    }

    // The stored record read back (a fresh record when nothing was saved yet).
    game::MyData storedRecord() const {
        game::MyData out;
        const std::string text = stored();
        if (text.empty()) return out;
        const engine::JsonParse parsed = engine::parseJson(text);
        std::string error;
        if (!parsed.ok() || !game::fromJson(*parsed.value, out, error))
            ADD_FAILURE() << "stored record unreadable: " << parsed.error << error;
        return out;
    }

    static engine::Vec2 canvasPoint(const engine::GameObject& o) {
        const engine::Vec3 p = o.transform().worldPosition();
        return {p.x, p.y};
    }
    // A tap through the UI's hit test on the middle of an object; true when a button ran.
    bool tap(const engine::GameObject& o) {
        return scene.ui().click(engine::Canvas::canvasToScreen(canvasPoint(o), scene.screenSize()));
    }
    bool tap(const engine::Component& c) { return tap(c.gameObject()); }
    // The object at a path under the front end's screens (e.g. "Cover/Bottom/BtnPlay").
    engine::GameObject* find(std::string_view path) {
        engine::GameObject* front = screen<game::Cover>(refs)->gameObject().parent();
        return front ? front->find(path) : nullptr;
    }

    // Rewarded adverts wait for the host from now on.
    void attachHost() { scene.host().setHost(&host); }
    // The host's answer to the pending rewarded advert, delivered next frame as on a phone.
    void answer(const std::string& code) {
        scene.host().sendMessage(game::kAdBridgeObjectName, game::JaveInterface::kCallbackMethod,
                                 code);
        frame();
    }

    // Five distinct pictures, to tell which background an entry or tile chose (the files under
    // assets/UI may be missing, and then every background is null).
    std::array<engine::Sprite, 5> marks{};
    std::vector<const engine::Sprite*> markSprites() {
        std::vector<const engine::Sprite*> out;
        for (size_t i = 0; i < marks.size(); ++i) {
            marks[i].path = "test/mark" + std::to_string(i);
            out.push_back(&marks[i]);
        }
        return out;
    }

    static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool shown(const engine::Component* c) { return c && shown(&c->gameObject()); }
};

}  // namespace testing_support
