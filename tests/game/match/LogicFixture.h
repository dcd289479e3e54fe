#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/screens/Loading.h"
#include "support/FreshGame.h"

namespace testing_support {

// A fresh record, a map file of our own and a scene built the way the game builds it.
struct LogicFixture : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<engine::Resources> res;
    engine::Scene scene;
    game::GameSceneRefs refs;

    void SetUp() override {
        // The same draws every run: where the holes start and the boxes fall decides, say,
        // whether the hero happens to sit under a time box.
        testing_support::freshGame(1);
        dir = std::filesystem::temp_directory_path() /
              ("devour-logic-" + std::to_string(::getpid()) + "-" +
               std::string(
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
               "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Json");
        std::filesystem::create_directories(dir / "Build");
        // One small house kind, footprint 2 x 2 (mass 3).
        std::ofstream(dir / "Build" / "catalogue.json")
            << R"({"templates":[{"name":"house","collider":{"center":{"x":0,"y":1,"z":0},"size":{"x":2,"y":2,"z":2}},)"
            << R"("parts":[{"mesh":"box","position":{"x":0,"y":1,"z":0},"rotation":{"x":0,"y":0,"z":0},)"
            << R"("scale":{"x":2,"y":2,"z":2},"color":"#cc4433"}]}]})";
        res = std::make_unique<engine::Resources>(dir);
        scene.setResources(res.get());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void writeMap(const std::string& text) { std::ofstream(dir / "Json" / "map0.json") << text; }

    // n standing houses spread over the city; record i is turned by i full turns, which marks
    // its file order without changing its footprint.
    static std::string houses(int n, const std::string& extra = "") {
        std::string s = R"({"revives":[{"x":1,"y":0.01,"z":2}],"builds":[)";
        for (int i = 0; i < n; ++i) {
            if (i) s += ",";
            const float x = -45.0f + static_cast<float>(i % 30) * 3.0f;
            const float z = -45.0f + static_cast<float>(i / 30) * 3.0f;
            s += R"({"name":"house","position":{"x":)" + std::to_string(x) + R"(,"y":0,"z":)" +
                 std::to_string(z) + R"(},"rotation":{"x":0,"y":)" + std::to_string(i * 360) +
                 R"(,"z":0},"scale":{"x":1,"y":1,"z":1},"mass":3,"speed":0,"turnings":[]})";
        }
        s += extra + "]}";
        return s;
    }

    void build(bool advertHost = false) { refs = game::buildGameScene(scene, advertHost); }
    game::Logic& logic() { return *refs.logic; }
    void startMatch(int mode, int level = 1) {
        game::GameData::getInstance().setSelectMode(mode);
        game::GameData::getInstance().setSelectLevel(level);
        logic().init();
    }
    void frame(float dt = 1.0f / 60.0f) { scene.runFrame(dt); }
    // Runs frames until the match runs (or a limit); returns the number of frames run.
    int runUntilStarted(int limit = 1000) {
        int n = 0;
        while (!logic().isUpdateEnable() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

}  // namespace testing_support
