#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameData.h"
#include "game/data/Settings.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/screens/Cover.h"
#include "game/screens/Pause.h"
#include "game/screens/SettingsPanel.h"
#include "support/FreshGame.h"
#include "support/Screens.h"

namespace testing_support {

// The game's own scene on its default assets, a fresh record and default settings (restored
// afterwards, since the settings and the table in use live for the process).
struct PlayFixture : ::testing::Test {
    engine::Scene scene;
    game::GameSceneRefs refs;

    void SetUp() override {
        testing_support::freshGame(11);
        scene.setScreenSize({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
        refs = game::buildGameScene(scene);
        // The day's sign-in would cover the menu.
        screen<game::Cover>(refs)->skipAutoSignInToday();
        frame();
    }
    void TearDown() override { game::Settings::getInstance().reset(); }

    game::Logic& logic() { return *refs.logic; }
    game::Pause& pause() { return *screen<game::Pause>(refs); }
    game::SettingsPanel& settings() { return *screen<game::SettingsPanel>(refs); }
    void frame(float dt = 1.0f / 60.0f) { scene.runFrame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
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
    // Presses the button around a label through the hit test, then runs a frame.
    void pressLabel(engine::Text* label) {
        ASSERT_NE(label, nullptr);
        engine::Button* b = engine::buttonAround(label->gameObject());
        ASSERT_NE(b, nullptr) << label->text;
        ASSERT_TRUE(engine::pressButton(scene, *b)) << label->text;
        frame();
    }
    // Every text drawn on the canvases this frame.
    std::vector<std::string> drawnTexts() {
        engine::UiDrawList list;
        scene.ui().buildDrawList(list);
        std::vector<std::string> out;
        for (const auto& item : list) {
            if (item.kind == engine::UiDrawItem::Kind::Text && !item.text.empty())
                out.push_back(item.text);
        }
        return out;
    }
};

}  // namespace testing_support
