#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LogicFixture.h"
#include "engine/Graphics.h"
#include "game/actors/Hole.h"
#include "game/actors/PlantBeacons.h"
#include "game/match/LevelBuild.h"
#include "support/Queued.h"

using game::LevelBuild;
using game::PlantBeacons;
using testing_support::LogicFixture;

namespace {

struct PlantBeaconsTest : LogicFixture {
    void SetUp() override {
        LogicFixture::SetUp();
        writeMap(houses(1));
        build();
    }
    PlantBeacons& beacons() {
        for (engine::Component* c : scene.components())
            if (auto* b = dynamic_cast<PlantBeacons*>(c)) return *b;
        throw std::runtime_error("no beacons");
    }
    std::vector<LevelBuild*> plants() {
        std::vector<LevelBuild*> out;
        for (int k = 0; k < game::PlantField::kDrawKinds; ++k)
            for (LevelBuild* p : logic().drawList(k))
                out.push_back(p);
        return out;
    }
    // Leaves standing only the `keep` plants farthest from every hole (of those still standing:
    // keep only shrinks), and returns them.
    std::vector<LevelBuild*> leave(size_t keep) {
        std::vector<LevelBuild*> all = plants();
        std::erase_if(all, [](const LevelBuild* p) { return !p->isExit; });
        auto clearance = [&](const LevelBuild* p) {
            float best = 1e9f;
            for (const game::Hole* h : logic().getHoles()) {
                const engine::Vec3 at = h->transform().localPosition;
                best = std::min(best, std::hypot(p->position.x - at.x, p->position.z - at.z));
            }
            return best;
        };
        std::sort(all.begin(), all.end(), [&](const LevelBuild* a, const LevelBuild* b) {
            return clearance(a) > clearance(b);
        });
        // Plants fall as the match makes them fall, so the guide's count follows.
        for (size_t i = keep; i < all.size(); ++i)
            if (all[i]->isExit) logic().fellPlant(*all[i]);
        all.resize(keep);
        return all;
    }
    // This frame's draws of the beacons' own meshes with their own materials.
    int beaconDraws() {
        int n = 0;
        for (const auto& item : testing_support::queued(scene.graphics()))
            if (item.material == beacons().columnMaterial.get() ||
                item.material == beacons().pinMaterial.get())
                ++n;
        return n;
    }
};

// Below a fifth of the plants standing, each patch of the last ones has a beacon over it;
// above it, none; the plants themselves are drawn as before, with their own looks.
TEST_F(PlantBeaconsTest, TheLastPlantsOfAnOrdinaryLevelAreMarkedFromAfar) {
    startMatch(3, 1);
    ASSERT_LT(runUntilStarted(), 1000);
    const size_t all = plants().size();
    ASSERT_GT(all, 50u);
    frame(0.0f);
    EXPECT_EQ(beaconDraws(), 0) << "a full field";
    EXPECT_TRUE(beacons().spots().empty());

    leave(static_cast<size_t>(static_cast<float>(all) * 0.21f));
    frame(0.0f);
    EXPECT_EQ(beaconDraws(), 0) << "above a fifth standing";

    const std::vector<LevelBuild*> last = leave(6);
    frame(0.0f);
    const auto& spots = beacons().spots();
    ASSERT_FALSE(spots.empty());
    EXPECT_LE(spots.size(), last.size());
    EXPECT_EQ(beaconDraws(), static_cast<int>(spots.size()) * 2);  // a column and a pin each
    const engine::Vec3 origin = logic().transform().worldPosition();
    for (const LevelBuild* p : last) {
        const engine::Vec3 w = origin + p->position;
        float nearest = 1e9f;
        for (const engine::Vec3& s : spots)
            nearest = std::min(nearest, std::hypot(s.x - w.x, s.z - w.z));
        EXPECT_LT(nearest, PlantBeacons::kPatch * 1.5f) << "a plant with no beacon near it";
    }
    // Drawn over the plants, not instead of them: their own draws keep their meshes.
    int plantDraws = 0;
    for (const auto& item : testing_support::queued(scene.graphics()))
        for (const engine::Mesh* m : logic().levelMeshes)
            plantDraws += item.mesh == m ? 1 : 0;
    EXPECT_GE(plantDraws, static_cast<int>(last.size()));
    for (const auto& item : testing_support::queued(scene.graphics())) {
        if (item.material != beacons().pinMaterial.get()) continue;
        EXPECT_GT(item.matrix[3][1], PlantBeacons::kColumnHeight) << "the pin stands high";
    }

    leave(0);
    frame(0.0f);
    EXPECT_EQ(beaconDraws(), 0);
}

// Reward levels and the city never show beacons.
TEST_F(PlantBeaconsTest, NoneOnRewardLevelsOrInTheCity) {
    startMatch(3, 4);
    ASSERT_LT(runUntilStarted(), 1000);
    leave(3);
    frame(0.0f);
    EXPECT_EQ(beaconDraws(), 0);
    logic().abandon();
    frame();
    startMatch(1);
    ASSERT_LT(runUntilStarted(), 1000);
    frame();
    EXPECT_EQ(beaconDraws(), 0);
}

}  // namespace
