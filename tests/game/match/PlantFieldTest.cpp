#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "game/data/Tools.h"
#include "game/match/PlantField.h"
#include "game/match/PlantGuide.h"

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
    void expectRunsOfStanding(const engine::Graphics& g) const;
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

// The hole pass reads a cell's ground points, not its plants: they are the plants' own, and a
// fallen plant's is out of every reach (NaN) while its neighbours keep theirs.
TEST_F(PlantFieldFixture, ACellsPointsAreItsPlantsUntilTheyFall) {
    plant({1, 4});
    const game::PlantCells::Cell cell = field.cells.at(3, 4);
    ASSERT_GE(cell.plants.size(), 2u);
    for (size_t k = 0; k < cell.plants.size(); ++k) {
        EXPECT_EQ(cell.x[k], cell.plants[k]->position.x);
        EXPECT_EQ(cell.z[k], cell.plants[k]->position.z);
    }
    field.fell(*cell.plants[1]);
    EXPECT_TRUE(std::isnan(cell.x[1]));
    EXPECT_EQ(cell.x[0], cell.plants[0]->position.x);
    EXPECT_EQ(cell.plants[1]->isExit, false);
    EXPECT_TRUE(field.cells.get(10, 0).empty()) << "outside the grid";
    EXPECT_TRUE(field.cells.get(-1, 3).empty());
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
    field.fell(field.plants[0]);
    engine::Graphics g;
    const LevelBuild* aGem = field.drawLists[3].front();
    const float yaw = aGem->rotation.y;
    field.draw(g, meshes, materials, Vec3(0.0f), 6.0f);
    EXPECT_EQ(g.size(), field.plants.size() - 1);
    EXPECT_FLOAT_EQ(aGem->rotation.y, yaw + 6.0f);
    EXPECT_EQ(field.matrixOf(*aGem), engine::trs(aGem->position, aGem->rotation, aGem->scale))
        << "a gem is drawn as it turned";
    field.clearPlants();
    EXPECT_TRUE(field.plants.empty());
    for (const auto& list : field.drawLists)
        EXPECT_TRUE(list.empty());
    EXPECT_TRUE(field.cells.get(0, 0).empty());
}

namespace {
// What the hero's arrow used to do every frame: every draw list in order, the first strictly
// nearest standing plant.
const LevelBuild* scanForNearest(const PlantField& field, Vec3 at, float& best) {
    const LevelBuild* nearest = nullptr;
    best = 0.0f;
    for (const auto& list : field.drawLists) {
        for (const LevelBuild* p : list) {
            if (!p->isExit) continue;
            const float dx = p->position.x - at.x, dz = p->position.z - at.z;
            const float d2 = dx * dx + dz * dz;
            if (!nearest || d2 < best) {
                nearest = p;
                best = d2;
            }
        }
    }
    return nearest;
}

// The plants a drawing of the field must submit: the standing ones, list by list, in order.
std::vector<const LevelBuild*> standingInDrawOrder(const PlantField& field) {
    std::vector<const LevelBuild*> out;
    for (const auto& list : field.drawLists)
        for (const LevelBuild* p : list)
            if (p->isExit) out.push_back(p);
    return out;
}
}  // namespace

// What a drawing of the field must queue: for each list in order, one batch per run of
// consecutive standing entries, pointing at the field's own matrices, with the list's looks.
void PlantFieldFixture::expectRunsOfStanding(const engine::Graphics& g) const {
    size_t b = 0;
    for (size_t k = 0; k < field.drawLists.size(); ++k) {
        const auto& list = field.drawLists[k];
        for (size_t e = 0; e < list.size();) {
            if (!list[e]->isExit) {
                ++e;
                continue;
            }
            size_t end = e;
            while (end < list.size() && list[end]->isExit)
                ++end;
            ASSERT_LT(b, g.batchCount()) << "list " << k << ": no batch for entries from " << e;
            const engine::Graphics::Batch batch = g.batch(b++);
            EXPECT_EQ(batch.mesh, meshes[k]);
            EXPECT_EQ(batch.material, materials[k]);
            ASSERT_EQ(batch.matrices.size(), end - e) << "list " << k << ", run from " << e;
            EXPECT_EQ(batch.matrices.data(), &field.matrixOf(*list[e])) << "list " << k;
            EXPECT_EQ(batch.matrices.back(), field.matrixOf(*list[end - 1]));
            e = end;
        }
    }
    EXPECT_EQ(b, g.batchCount()) << "batches beyond the standing runs";
}

// The runs are found a 64-entry word at a time: runs that cross a word's edge, start or end on
// it, or fill whole words come out whole. 400 grass plants: entries 0 to 399 of list 0.
TEST_F(PlantFieldFixture, EachRunOfStandingEntriesIsOneBatch) {
    using Runs = std::vector<std::pair<size_t, size_t>>;  // [first, end)
    auto range = [](size_t first, size_t end, size_t step) {
        std::vector<size_t> out;
        for (size_t e = first; e < end; e += step)
            out.push_back(e);
        return out;
    };
    Runs alternate{{0, 193}};
    for (size_t e = 194; e < 256; e += 2)
        alternate.push_back({e, e + 1});
    alternate.push_back({256, 400});
    struct Case {
        const char* what;
        std::vector<size_t> fallen;  // entries of list 0
        Runs runs;
    };
    const Case cases[] = {
        {"all standing", {}, {{0, 400}}},
        {"the first and the last", {0, 399}, {{1, 399}}},
        {"either side of a word's edge", {63, 64}, {{0, 63}, {65, 400}}},
        {"the last of a word", {127}, {{0, 127}, {128, 400}}},
        {"the first of a word", {128}, {{0, 128}, {129, 400}}},
        {"a whole word", range(64, 128, 1), {{0, 64}, {128, 400}}},
        {"every other one of a word", range(193, 256, 2), alternate},
        {"all", range(0, 400, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(plant({1}), 400);
        for (const size_t e : c.fallen)
            field.fell(*field.drawLists[0][e]);
        engine::Graphics g;
        field.draw(g, meshes, materials, Vec3(0.0f), 0.0f);
        ASSERT_EQ(g.batchCount(), c.runs.size());
        for (size_t r = 0; r < c.runs.size(); ++r) {
            const auto [first, end] = c.runs[r];
            EXPECT_EQ(g.batch(r).matrices.data(), &field.matrixOf(*field.drawLists[0][first]));
            EXPECT_EQ(g.batch(r).matrices.size(), end - first) << "run " << r;
        }
        expectRunsOfStanding(g);
    }
}

// Without its mesh or material a kind draws nothing; the others still draw.
TEST_F(PlantFieldFixture, AKindWithoutItsLooksDrawsNothing) {
    plant({1, 4});
    engine::Graphics g;
    std::vector<const engine::Material*> some = materials;
    some[3] = nullptr;
    field.draw(g, meshes, some, Vec3(0.0f), 0.0f);
    EXPECT_EQ(g.size(), field.drawLists[0].size());
    g.clear();
    field.draw(g, {}, materials, Vec3(0.0f), 0.0f);
    EXPECT_EQ(g.size(), 0u);
}

// A seeded level-5 field (grass and tulips among bushes on 50 x 50) falls in a seeded order; at
// each moment the guide and the drawing agree with a plain walk of the draw lists.
TEST_F(PlantFieldFixture, TheGuideAndTheDrawingFollowThePlantsAsTheyFall) {
    grid.setUp({50.0f, 1.0f, 50.0f}, 50, 50);
    const int total = plant({1, 2});
    ASSERT_EQ(total, 10000);
    std::vector<size_t> order(field.plants.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    game::Tools& tools = game::Tools::getInstance();
    for (size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<size_t>(tools.random(0, static_cast<int>(i) + 1))]);

    const Vec3 points[] = {{0.0f, 0.0f, 0.0f},     {-24.9f, 0.0f, 24.9f}, {12.3f, 5.0f, -7.7f},
                           {80.0f, 0.0f, -80.0f},  {-60.0f, 0.0f, 3.0f},  {0.0f, 0.0f, 40.0f}};
    // Fallen so far, by share of the field: none, half, the arrow's 5 %, the last few, all.
    const int moments[] = {0, 5000, 9000, 9500, 9501, 9900, 9990, 9998, 9999, 10000};
    size_t fallen = 0;
    engine::Graphics g;
    for (const int moment : moments) {
        SCOPED_TRACE(moment);
        while (fallen < static_cast<size_t>(moment))
            field.fell(field.plants[order[fallen++]]);
        EXPECT_EQ(field.guide().standing(), total - moment);
        for (const Vec3 at : points) {
            float want = 0.0f, got = -1.0f;
            const LevelBuild* expected = scanForNearest(field, at, want);
            EXPECT_EQ(field.guide().nearest(at, got), expected) << at.x << ", " << at.z;
            if (expected) {
                EXPECT_EQ(got, want);
            }
        }
        // Right on a standing plant: distance 0, that plant.
        if (const auto standing = standingInDrawOrder(field); !standing.empty()) {
            float got = -1.0f;
            EXPECT_EQ(field.guide().nearest(standing.back()->position, got), standing.back());
            EXPECT_EQ(got, 0.0f);
        }

        g.clear();
        field.draw(g, meshes, materials, Vec3(0.0f), 0.0f);
        expectRunsOfStanding(g);
        size_t listed = 0;
        for (const auto& list : field.drawLists)
            listed += list.size();
        EXPECT_EQ(listed, field.plants.size()) << "the lists keep every plant as planted";
    }
    // Falling twice changes nothing.
    field.fell(field.plants[order[0]]);
    EXPECT_EQ(field.guide().standing(), 0);
}

// Two plants at the same distance: the one drawn first wins, as the plain walk decides.
TEST(PlantGuideTie, TheFirstInDrawingOrderWinsATie) {
    std::vector<LevelBuild> plants(3);
    plants[0].position = {1.0f, 0.0f, 0.0f};
    plants[1].position = {-1.0f, 0.0f, 0.0f};
    plants[2].position = {0.0f, 0.0f, 3.0f};
    game::PlantGuide guide;
    guide.reset(plants, {&plants[1], &plants[2], &plants[0]});
    float d2 = 0.0f;
    EXPECT_EQ(guide.nearest(Vec3(0.0f), d2), &plants[1]);
    EXPECT_EQ(d2, 1.0f);
    plants[1].isExit = false;
    guide.fell(plants[1]);
    EXPECT_EQ(guide.nearest(Vec3(0.0f), d2), &plants[0]);
    guide.reset(plants, {&plants[0], &plants[2]});
    EXPECT_EQ(guide.standing(), 2) << "a plant fallen before the reset is not counted";
    guide.clear();
    EXPECT_EQ(guide.nearest(Vec3(0.0f), d2), nullptr);
    EXPECT_EQ(guide.standing(), 0);
}
