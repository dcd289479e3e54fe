/*
 * Checks how CityGrid files buildings into map cells, sums their masses and gives them all back.
 * The fixture builds a real scene, because a Build is a component that sits beside a box collider.
 * Standing buildings go through addStanding into the statics cells, while runners, revives and
 * pending entries are pushed straight into their lists. measure and takeAll then work over what
 * was stored.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/match/CityGrid.h"

using engine::Vec3;
using game::Build;
using game::CityGrid;

namespace {
struct CityGridFixture : ::testing::Test {
    engine::Scene scene;
    engine::Resources res{"."};
    game::MapGrid grid;
    CityGrid city;
    void SetUp() override {
        scene.setResources(&res);
        // A 100 by 100 map in 4 by 4 cells gives cells of 25 units, with x and z running from -50
        // to 50. The city is reset from this grid, so the grid has to be set up first.
        grid.setUp({100.0f, 1.0f, 100.0f}, 4, 4);
        city.reset(grid);
    }
    Build* make(Vec3 footprint) {
        engine::GameObject* o = scene.createObject("house");
        auto& box = o->addComponent<engine::BoxCollider>();
        // The tests choose mass and reach through this size: the mass is the rounded x-z diagonal,
        // the reach half of it.
        box.size = footprint;
        return &o->addComponent<Build>();
    }
};
}  // namespace

TEST_F(CityGridFixture, StandingBuildingsGoToTheirCellAndStraysToTheNearestOne) {
    Build* a = make({2, 2, 2});
    Build* b = make({2, 2, 2});
    Build* c = make({2, 2, 2});
    EXPECT_TRUE(city.addStanding(grid, a, {-49.0f, 0.0f, 10.0f}));
    EXPECT_TRUE(city.addStanding(grid, b, {-30.0f, 0.0f, 24.0f}));
    // Both axes are off the map and are clamped separately: x 80 to column 3, z -200 to row 0. The
    // building is still stored, and false only tells that it was a stray.
    EXPECT_FALSE(city.addStanding(grid, c, {80.0f, 0.0f, -200.0f}));
    EXPECT_EQ(city.statics.get(0, 2), (std::vector<Build*>{a, b}));
    EXPECT_EQ(city.statics.get(3, 0), (std::vector<Build*>{c}));
    // The report is remembered by name, so a repeated name gives false while a new one still gives
    // true.
    EXPECT_TRUE(city.firstOffMapReport("tower"));
    EXPECT_FALSE(city.firstOffMapReport("tower"));
    EXPECT_TRUE(city.firstOffMapReport("shed"));
}

TEST_F(CityGridFixture, MeasureCountsEveryBuildingOnceAndItsWidestReach) {
    city.runners.push_back(make({6, 2, 8}));                        // mass 10, reach 5
    city.addStanding(grid, make({2, 2, 2}), {0.0f, 0.0f, 0.0f});    // mass round(2.83) = 3
    city.addStanding(grid, make({1, 1, 1}), {40.0f, 0.0f, 40.0f});  // mass 1 at least
    EXPECT_EQ(city.measure(), 14);
    // maxReach is refreshed by measure, so it is read after that call.
    EXPECT_FLOAT_EQ(city.maxReach, 5.0f);
}

// Two huge footprints pass the int range together: the sum is held at its top, not wrapped.
TEST_F(CityGridFixture, MeasureHoldsTheSumOfHugeMassesAtTheTopOfTheIntRange) {
    city.runners.push_back(make({1e9f, 2, 1e9f}));
    city.runners.push_back(make({1e9f, 2, 1e9f}));
    // Each mass is about 1.41e9, so two of them need more than an int can hold.
    ASSERT_GT(city.runners[0]->getMass(), std::numeric_limits<int>::max() / 2);
    EXPECT_EQ(city.measure(), std::numeric_limits<int>::max());
}

TEST_F(CityGridFixture, TakeAllHandsOverInDestructionOrderAndEmptiesTheCity) {
    Build* r1 = make({1, 1, 1});
    Build* r2 = make({1, 1, 1});
    Build* s00a = make({1, 1, 1});
    Build* s00b = make({1, 1, 1});
    Build* s10 = make({1, 1, 1});
    Build* s01 = make({1, 1, 1});
    city.runners = {r1, r2};
    city.addStanding(grid, s00a, {-40.0f, 0.0f, -40.0f});
    city.addStanding(grid, s10, {-10.0f, 0.0f, -40.0f});
    city.addStanding(grid, s00b, {-41.0f, 0.0f, -41.0f});
    city.addStanding(grid, s01, {-40.0f, 0.0f, -10.0f});
    city.revives.push_back({1.0f, 0.0f, 2.0f});
    city.pending.push_back({});
    // Cells go column by column, (0,0), (0,1), (1,0), then the runners, with the newest first
    // within each cell and list. The buildings were added in a mixed order so that plain insertion
    // order would fail here.
    EXPECT_EQ(city.takeAll(), (std::vector<Build*>{s00b, s00a, s01, s10, r2, r1}));
    EXPECT_TRUE(city.runners.empty());
    EXPECT_TRUE(city.revives.empty());
    EXPECT_TRUE(city.pending.empty());
    EXPECT_TRUE(city.statics.get(0, 0).empty());
    EXPECT_EQ(city.statics.columns(), 4) << "the grid itself stays for the next set-up";
    EXPECT_EQ(city.measure(), 0);
}
