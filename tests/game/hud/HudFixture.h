#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/HostBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/sdk/JaveInterface.h"
#include "support/FreshGame.h"

namespace testing_support {

// The game's own scene on its default assets and a fresh record; the window is the canvas's
// reference size, so canvas and screen differ only by the origin.
struct HudFixture : ::testing::Test {
    engine::Scene scene;
    game::GameSceneRefs refs;

    void SetUp() override {
        testing_support::freshGame(11);
        scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
        refs = game::buildGameScene(scene);
    }

    game::GameUI& hud() { return *refs.gameUI; }
    game::Logic& logic() { return *refs.logic; }
    void frame(float dt = 1.0f / 60.0f) { scene.runFrame(dt); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }

    // A real match, run until it plays.
    void start(int mode, int level = 1) {
        game::GameData::getInstance().setSelectMode(mode);
        game::GameData::getInstance().setSelectLevel(level);
        logic().init();
        for (int n = 0; n < 3000 && !logic().isUpdateEnable(); ++n)
            frame();
        ASSERT_TRUE(logic().isUpdateEnable());
    }

    // The HUD on screen for a mode without a match behind it, to drive its setters directly.
    void show(int mode, bool isReward = false) {
        hud().gameObject().setActive(true);
        hud().init(game::toGameMode(mode), isReward);
    }

    // A tap through the UI's hit test on the middle of an object.
    bool tap(const engine::GameObject& o) {
        const engine::Vec3 p = o.transform().worldPosition();
        return scene.ui().click(engine::Canvas::canvasToScreen({p.x, p.y}, scene.screenSize()));
    }
};

// Writes down every call the game makes into the host; answers go through the scene's bridge.
struct RecordingHost final : engine::HostObject {
    std::vector<std::string> calls;
    void call(std::string_view method, const std::vector<int>&) override {
        calls.emplace_back(method);
    }
};

inline bool shown(const engine::GameObject* o) {
    return o && o->activeSelf();
}

}  // namespace testing_support
