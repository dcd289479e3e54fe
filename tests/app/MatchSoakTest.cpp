// Match after match in one scene: whatever a match builds is freed again, so the scene's lists
// are back at the same size when the next match starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/match/Logic.h"
#include "game/match/MatchLoop.h"

namespace {

struct Sizes {
    size_t components, frameSlots, renderers, freeRenderers;
    bool operator==(const Sizes&) const = default;
};

void PrintTo(const Sizes& s, std::ostream* os) {
    *os << "{components " << s.components << ", frame slots " << s.frameSlots << ", renderers "
        << s.renderers << " (" << s.freeRenderers << " freed)}";
}

Sizes sizesOf(const engine::Scene& scene) {
    size_t freeRenderers = 0;
    for (const auto* r : scene.meshRenderers())
        freeRenderers += r ? 0 : 1;
    return {scene.components().size(), scene.frameSlots(), scene.meshRenderers().size(),
            freeRenderers};
}

struct MatchSoak : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("devour-soak-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        game::GameData::getInstance().reset();
        game::GameConfig::resetInstance();
        engine::KeyValueStore::openShared(dir.string());
        game::Tools::getInstance().setSeed(5);
    }
    void TearDown() override {
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

TEST_F(MatchSoak, EveryClassicMatchStartsOnListsOfTheSameSize) {
    engine::Scene scene;
    app::Options o;
    o.headless = true;
    o.autopilot = true;
    o.match = 1;
    o.matches = 3;
    game::MatchLoop* loop = app::buildSceneFor(scene, o);
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->logic, nullptr);
    // Taken on the first frame of each match: the city is whole again and nothing is eaten yet.
    std::vector<Sizes> atStart;
    bool running = false;
    for (long frame = 0; frame < 60L * 60 * 20 && !loop->done(); ++frame) {
        scene.runFrame(1.0f / 60.0f);
        const bool now = loop->logic->isUpdateEnable();
        if (now && !running) atStart.push_back(sizesOf(scene));
        running = now;
    }
    ASSERT_TRUE(loop->done());
    ASSERT_EQ(atStart.size(), 3u);
    // The first match may build what later ones reuse (the result screens' rows); from then on
    // every match starts where the one before did, with no freed slots carried over.
    EXPECT_EQ(atStart[2], atStart[1]);
    for (const Sizes& s : atStart)
        EXPECT_EQ(s.freeRenderers, 0u);
}
