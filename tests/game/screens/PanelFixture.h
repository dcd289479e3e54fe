#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/HostBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/actors/Effect.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/scene/GameScene.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/Cover.h"
#include "game/screens/LevelSelect.h"
#include "game/sdk/JaveInterface.h"
#include "support/FreshGame.h"

namespace screens_testing {

// Writes down every call the game makes into the host.
struct AdvertHost final : engine::HostObject {
    struct Call {
        std::string method;
        std::vector<int> args;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void call(std::string_view method, const std::vector<int>& args) override {
        calls.push_back({std::string(method), args});
    }
};

// The game's own scene on a fresh record and a fixed wall clock, with a recording advert host.
// The record in the store says today's sign-in is done, so the menu opens nothing over it.
struct PanelFixture : ::testing::Test {
    // 2024-05-01 12:00 UTC.
    static constexpr std::int64_t kUnixSeconds = 1714564800;
    static constexpr std::int64_t kToday =
        (kUnixSeconds * game::Tools::kTicksPerSecond + game::Tools::kUnixEpochTicks) /
        game::Tools::kTicksPerDay;

    engine::Scene scene;
    game::GameSceneRefs refs;
    AdvertHost host;
    game::GameData& data = game::GameData::getInstance();

    void SetUp() override {
        game::Tools::getInstance().setClock([] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(kUnixSeconds));
        });
        testing_support::freshGame(5);
        data.mData.mLastSignInTime = kToday;
        data.mData.mSkinIndex = 1;
        ASSERT_TRUE(data.saveData());
        scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
        refs = game::buildGameScene(scene, true);  // a host, and so the advert placeholder
        scene.host().setHost(&host);
    }
    void TearDown() override { game::Tools::getInstance().setClock({}); }

    void frame(float dt = 1.0f / 60.0f) { scene.runFrame(dt); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }

    engine::Vec2 screenPoint(const engine::GameObject& o) const {
        const engine::Vec3 p = o.transform().worldPosition();
        return engine::Canvas::canvasToScreen({p.x, p.y}, scene.screenSize());
    }
    // A tap through the UI's hit test on the middle of an object; true when a button ran.
    bool tap(const engine::GameObject& o) { return scene.ui().click(screenPoint(o)); }
    // A child of a screen's root by its path.
    static engine::GameObject& part(engine::Component& screen, std::string_view path) {
        engine::GameObject* o = screen.gameObject().find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : screen.gameObject();
    }

    // The answer of the host to a rewarded advert, delivered at the start of the next frame.
    void answer(const char* code) {
        scene.host().sendMessage(game::kAdBridgeObjectName, game::JaveInterface::kCallbackMethod,
                                 code);
        frame();
    }

    // The record as the store holds it.
    game::MyData stored() {
        const game::MyData live = data.mData;
        data.reset();
        data.initData();
        game::MyData s = data.mData;
        data.mData = live;
        return s;
    }

    int gold1() const { return refs.audioPlayer->gold1->playCount(); }
    std::size_t flying() const { return refs.effect->getFlys().size(); }
    bool shown(const engine::Component* c) const { return c && c->gameObject().activeSelf(); }
};

}  // namespace screens_testing
