// Upgrade levels far beyond anything the menu sells, from a tampered record or set in memory:
// the match's score sums stay in range (the sanitizer build runs these too).
#include <algorithm>
#include <cmath>
#include <limits>

#include "LogicFixture.h"
#include "engine/KeyValueStore.h"
#include "game/actors/Hole.h"
#include "game/data/MyData.h"

using testing_support::LogicFixture;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct ExtremeUpgrades : LogicFixture {
    game::GameData& data() { return game::GameData::getInstance(); }
    game::Hole& hero() { return *logic().getHoles()[0]; }
    void loadLevels(long long speed, long long score) {
        engine::KeyValueStore::shared().set("data",
                                            "{\"mSpeedLevel\":" + std::to_string(speed) +
                                                ",\"mScoreLevel\":" + std::to_string(score) + "}");
        data().reset();
        data().initData();
    }
    void buildCity() {
        writeMap(R"({"revives":[{"x":0,"y":0.01,"z":0}],"builds":[{"name":"house",)"
                 R"("position":{"x":20,"y":0,"z":20},"mass":3},)"
                 // A second one far off, so the first swallow does not end the match.
                 R"({"name":"house","position":{"x":40,"y":0,"z":-40},"mass":3}]})");
        // The menu loads the record as the scene is built.
        build();
    }
    // The hero put onto one house of mass 3 in the classic city; returns what it scored.
    int swallowOneHouse() {
        startMatch(1);
        runUntilStarted();
        for (game::Hole* h : logic().getHoles()) {
            h->transform().localPosition = {-40.0f, 0.01f, -40.0f + 8.0f * h->getId()};
            h->setDir({0, 0, 0});
        }
        // Grown first, far away (the scale steps over ten frames), so the house fits in.
        hero().setLevel(4);
        for (int i = 0; i < 12; ++i)
            frame(0.0f);
        const int before = hero().getAllExp();
        hero().transform().localPosition = {20.0f, 0.01f, 20.0f};
        frame(0.0f);
        return hero().getAllExp() - before;
    }
};

}  // namespace

TEST_F(ExtremeUpgrades, StoredLevelsAreCappedAndASwallowScoresMassPlusTheCap) {
    for (const auto& [stored, read] :
         {std::pair<long long, int>{kIntMax, 1000}, std::pair<long long, int>{kIntMin, 1}}) {
        loadLevels(stored, stored);
        EXPECT_EQ(data().getScoreLevel(), read) << stored;
        EXPECT_EQ(data().getSpeedLevel(), read) << stored;
    }
    loadLevels(kIntMax, kIntMax);
    buildCity();
    EXPECT_EQ(swallowOneHouse(), 3 + game::kMaxUpgradeLevel);
    EXPECT_EQ(logic().getCurMass(), 3);
}

TEST_F(ExtremeUpgrades, LevelsSetInMemoryAreHeldToTheCapWhereTheMatchUsesThem) {
    buildCity();
    data().mData.mScoreLevel = kIntMax;
    data().mData.mSpeedLevel = kIntMax;
    EXPECT_EQ(swallowOneHouse(), 3 + game::kMaxUpgradeLevel);
    // The speed bonus is the capped one: the hero still moves by finite steps inside the map.
    hero().setDir({1, 0, 0});
    for (int i = 0; i < 30; ++i)
        frame();
    const engine::Vec3 p = hero().transform().localPosition;
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_LE(std::abs(p.x), 50.0f);
}

TEST_F(ExtremeUpgrades, PlantsOfTheLevelModeScoreTheCappedUpgradeToo) {
    build();
    data().mData.mScoreLevel = kIntMax;
    startMatch(3, 1);
    runUntilStarted();
    hero().setDir({1, 0, 0});
    for (int i = 0; i < 60; ++i)
        frame();
    ASSERT_GT(logic().getCurMass(), 0) << "the hero swallowed plants";
    // Every plant is worth 1 + 1000, more than any of the first ten levels asks (100 a level),
    // so each of the first plants raises the hero a level instead of sinking it below zero.
    EXPECT_GE(hero().getLevel(), std::min(1 + logic().getCurMass(), 11));
    EXPECT_GT(hero().getAllExp(), 0);
}
