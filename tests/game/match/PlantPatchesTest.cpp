#include <gtest/gtest.h>

#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Mesh.h"
#include "game/data/Tools.h"
#include "game/match/PlantField.h"
#include "game/match/PlantPatches.h"

using engine::Vec3;
using game::LevelBuild;
using game::PlantField;
using game::PlantPatches;

namespace {

// The beacons' patches as a plain recount gathers them: every draw list in order, each standing
// plant added to its square's sum, the squares in the order first met.
std::vector<PlantPatches::Patch> recount(const PlantField& field) {
    std::unordered_map<long long, size_t> index;
    std::vector<PlantPatches::Patch> out;
    for (const auto& list : field.drawLists) {
        for (const LevelBuild* plant : list) {
            if (!plant->isExit) continue;
            const auto px =
                static_cast<long long>(std::floor(plant->position.x / PlantPatches::kSide));
            const auto pz =
                static_cast<long long>(std::floor(plant->position.z / PlantPatches::kSide));
            auto [it, fresh] = index.emplace((px << 32) ^ (pz & 0xffffffffLL), out.size());
            if (fresh) out.emplace_back();
            out[it->second].sum += plant->position;
            ++out[it->second].count;
        }
    }
    return out;
}

void expectSame(const std::vector<PlantPatches::Patch>& got,
                const std::vector<PlantPatches::Patch>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Bit for bit: a beacon must stand exactly where the recount puts it.
        EXPECT_EQ(got[i].sum, want[i].sum) << "patch " << i;
        EXPECT_EQ(got[i].count, want[i].count) << "patch " << i;
    }
}

struct PlantPatchesTest : ::testing::Test {
    game::MapGrid grid;
    PlantField field;
    engine::Mesh grass;
    std::vector<size_t> order;  // the seeded order plants fall in
    void SetUp() override {
        game::Tools::getInstance().setSeed(5);
        grass.localBounds.size = {1.0f, 2.0f, 1.0f};
    }
    // A field of the kinds on a side x side map, and a seeded order for its plants to fall.
    int plant(float side, std::vector<int> kinds) {
        grid.setUp({side, 1.0f, side}, static_cast<int>(side), static_cast<int>(side));
        const std::vector<const engine::Mesh*> meshes(8, &grass);
        const int n = field.plant(5, kinds, grid, meshes, Vec3(3.0f, 0.0f, -2.0f),
                                  game::Tools::getInstance());
        order.resize(field.plants.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        game::Tools& tools = game::Tools::getInstance();
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1],
                      order[static_cast<size_t>(tools.random(0, static_cast<int>(i)))]);
        return n;
    }
};

}  // namespace

// Level 5's field (grass, then tulips among bushes: three draw lists, so a square's plants lie
// in more than one list) falls in a seeded order; the patches are read at a table of moments,
// several falls apart, and after every single fall near the end.
TEST_F(PlantPatchesTest, ThePatchesMatchARecountAsPlantsFall) {
    ASSERT_EQ(plant(50.0f, {1, 2}), 10000);
    expectSame(field.patches().standing(), recount(field));
    const int moments[] = {1, 2, 64, 5000, 8000, 9000, 9500, 9900, 9990, 9999, 10000};
    size_t fallen = 0;
    for (const int moment : moments) {
        SCOPED_TRACE(moment);
        const bool eachFall = moment > 9900;
        while (fallen < static_cast<size_t>(moment)) {
            field.fell(field.plants[order[fallen++]]);
            if (eachFall) expectSame(field.patches().standing(), recount(field));
        }
        expectSame(field.patches().standing(), recount(field));
    }
    EXPECT_TRUE(field.patches().standing().empty());
    // A plant falling twice, or one not of the field, changes nothing.
    field.fell(field.plants[order[0]]);
    LevelBuild stranger;
    field.fell(stranger);
    EXPECT_TRUE(field.patches().standing().empty());
}

// The order of the patches follows their first standing plant: once the plants that put a patch
// early have fallen, the patch moves to where its next standing plant is met.
TEST_F(PlantPatchesTest, APatchMovesBackWhenItsFirstPlantsFall) {
    // Two sections side by side: grass on the left (list 0), on the right tulips (list 2) with
    // a few bushes among them (list 1), which lead the squares they are in.
    plant(12.0f, {1, 2});
    // Which square each patch is: the middle of its plants lies inside it.
    auto squares = [](const std::vector<PlantPatches::Patch>& patches) {
        std::vector<std::pair<float, float>> out;
        for (const auto& p : patches) {
            const Vec3 at = p.sum / static_cast<float>(p.count);
            out.emplace_back(std::floor(at.x / PlantPatches::kSide),
                             std::floor(at.z / PlantPatches::kSide));
        }
        return out;
    };
    const auto before = squares(recount(field));
    ASSERT_FALSE(field.drawLists[1].empty());
    for (LevelBuild* p : field.drawLists[1])
        field.fell(*p);
    const auto after = recount(field);
    ASSERT_EQ(squares(after).size(), before.size()) << "every square keeps a plant";
    EXPECT_NE(squares(after), before) << "some square moved back";
    expectSame(field.patches().standing(), after);
    field.clearPlants();
    EXPECT_TRUE(field.patches().standing().empty());
}
