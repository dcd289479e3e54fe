#include <gtest/gtest.h>

#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "game/data/Tools.h"
#include "game/match/PlantField.h"

using engine::Vec3;
using game::LevelBuild;
using game::PlantField;

namespace {
struct PlantFieldFixture : ::testing::Test {
    game::MapGrid grid;
    PlantField field;
    engine::Mesh grass, gem;
    engine::Material material;
    std::vector<const engine::Mesh*> meshes;
    std::vector<const engine::Material*> materials;
    void SetUp() override {
        game::Tools::getInstance().setSeed(11);
        grid.setUp({10.0f, 1.0f, 10.0f}, 10, 10);
        grass.localBounds.size = {1.0f, 2.0f, 1.0f};
        meshes = {&grass, &grass, &grass, &gem, &gem, &gem, &gem, &gem};
        materials.assign(8, &material);
    }
    int plant(std::vector<int> kinds) {
        return field.plant(1, kinds, grid, meshes, Vec3(0.0f), game::Tools::getInstance());
    }
};
}  // namespace

// Grass stands every half unit, gems every two: a 10 x 10 field holds 20 x 20 or 5 x 5.
TEST_F(PlantFieldFixture, EveryPlantIsInItsCellAndOneDrawList) {
    struct Case {
        std::vector<int> kinds;
        int count;
    };
    for (const Case& c : {Case{{1}, 400}, Case{{4}, 25}, Case{{1, 4}, 10 * 20 + 2 * 5}}) {
        EXPECT_EQ(plant(c.kinds), c.count);
        EXPECT_EQ(field.plants.size(), static_cast<size_t>(c.count));
        size_t inCells = 0, drawn = 0;
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                for (const LevelBuild* p : field.cells.get(i, j)) {
                    ++inCells;
                    const Vec3 ground = p->position;
                    EXPECT_EQ(std::clamp(grid.column(ground.x), 0, 9), i);
                    EXPECT_EQ(std::clamp(grid.row(ground.z), 0, 9), j);
                }
            }
        }
        for (const auto& list : field.drawLists)
            drawn += list.size();
        EXPECT_EQ(inCells, field.plants.size());
        EXPECT_EQ(drawn, field.plants.size());
    }
}

TEST_F(PlantFieldFixture, NoKindsOrNoCellsPlantNothingAndSaySo) {
    engine::LogCapture log;
    EXPECT_EQ(plant({}), 0);
    grid.setUp({0.0f, 0.0f, 0.0f}, 0, 0);
    EXPECT_EQ(plant({1}), 0);
    EXPECT_TRUE(field.plants.empty());
    EXPECT_TRUE(log.contains("the field is empty"));
}

TEST_F(PlantFieldFixture, DrawingSkipsSwallowedPlantsAndTurnsTheGems) {
    plant({1, 4});
    field.plants[0].isExit = false;
    engine::Graphics g;
    const LevelBuild* aGem = field.drawLists[3].front();
    const float yaw = aGem->rotation.y;
    field.draw(g, meshes, materials, Vec3(0.0f), 6.0f);
    EXPECT_EQ(g.queue().size(), field.plants.size() - 1);
    EXPECT_FLOAT_EQ(aGem->rotation.y, yaw + 6.0f);
    field.clearPlants();
    EXPECT_TRUE(field.plants.empty());
    for (const auto& list : field.drawLists)
        EXPECT_TRUE(list.empty());
    EXPECT_TRUE(field.cells.get(0, 0).empty());
}
