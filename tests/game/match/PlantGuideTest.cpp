#include <algorithm>
#include <cmath>
#include <vector>

#include "LogicFixture.h"
#include "game/actors/Hole.h"
#include "game/hud/GameUI.h"
#include "game/match/LevelBuild.h"

using game::Hole;
using game::LevelBuild;
using testing_support::LogicFixture;

namespace {

struct PlantGuide : LogicFixture {
    void SetUp() override {
        LogicFixture::SetUp();
        writeMap(houses(1));
        build();
    }
    Hole& hero() { return *logic().getHoles().front(); }
    std::vector<LevelBuild*> plants() {
        std::vector<LevelBuild*> out;
        for (int i = 0; i < logic().getMapGridL(); ++i)
            for (int j = 0; j < logic().getMapGridW(); ++j)
                for (LevelBuild* p : logic().levelCell(i, j))
                    out.push_back(p);
        return out;
    }
    bool shown() {
        const engine::GameObject* g = hero().getPlantGuide();
        return g && g->activeSelf();
    }
    // Leaves standing only `keep` plants, the ones farthest from every hole (none of them
    // under a hole, so no still frame swallows them), and returns them.
    std::vector<LevelBuild*> leave(size_t keep) {
        std::vector<LevelBuild*> all = plants();
        auto clearance = [&](const LevelBuild* p) {
            float best = 1e9f;
            for (const Hole* h : logic().getHoles()) {
                const engine::Vec3 at = h->transform().localPosition;
                best = std::min(best, std::hypot(p->position.x - at.x, p->position.z - at.z));
            }
            return best;
        };
        std::sort(all.begin(), all.end(), [&](const LevelBuild* a, const LevelBuild* b) {
            return clearance(a) > clearance(b);
        });
        for (size_t i = keep; i < all.size(); ++i)
            logic().fellPlant(*all[i]);
        all.resize(keep);
        return all;
    }
    void still(int n = 2) {
        for (int i = 0; i < n; ++i)
            frame(0.0f);
    }
};

}  // namespace

TEST_F(PlantGuide, BelowFivePercentTheHeroPointsAtTheNearestPlantAndNotBefore) {
    startMatch(3, 1);
    runUntilStarted();
    ASSERT_FALSE(logic().isRewardLevel());
    const size_t all = plants().size();
    ASSERT_EQ(static_cast<int>(all), logic().getAllMass());
    ASSERT_GE(all, 100u);
    still();
    EXPECT_FALSE(shown()) << "a full field needs no arrow";

    // Exactly 5 %: still no arrow.
    const auto fivePercent = static_cast<size_t>(std::ceil(game::Logic::kPlantGuideShare * all));
    leave(fivePercent);
    still();
    EXPECT_FALSE(shown());

    // One fewer: the arrow, towards the nearest of those left, wherever the hero goes.
    const std::vector<LevelBuild*> left = leave(fivePercent - 1);
    for (const engine::Vec3 at : {engine::Vec3(0, 0.01f, 0), engine::Vec3(-20, 0.01f, 15)}) {
        hero().transform().localPosition = at;
        still();
        ASSERT_TRUE(shown());
        const LevelBuild* nearest = nullptr;
        for (const LevelBuild* p : left) {
            if (!p->isExit) continue;
            if (!nearest || std::hypot(p->position.x - at.x, p->position.z - at.z) <
                                std::hypot(nearest->position.x - at.x, nearest->position.z - at.z))
                nearest = p;
        }
        ASSERT_NE(nearest, nullptr);
        const engine::Vec3 want = engine::normalizedOrZero(
            {nearest->position.x - at.x, 0.0f, nearest->position.z - at.z});
        const engine::Vec3 arrow =
            engine::normalizedOrZero(hero().getPlantGuide()->transform().localPosition);
        EXPECT_NEAR(arrow.x, want.x, 1e-3f);
        EXPECT_NEAR(arrow.z, want.z, 1e-3f);
        EXPECT_NEAR(hero().getPlantGuide()->transform().localEulerAngles.y, engine::heading(want),
                    1e-2f);
    }

    // The last plant gone: nothing to point at.
    for (LevelBuild* p : plants())
        logic().fellPlant(*p);
    still();
    EXPECT_FALSE(shown());
}

TEST_F(PlantGuide, NoArrowInTheCityModesOrOnATimedRewardLevel) {
    // Every fourth level is a reward level, played against a clock.
    for (const auto& [mode, level] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 4}}) {
        SCOPED_TRACE(mode);
        startMatch(mode, level);
        runUntilStarted();
        if (mode == 3) {
            ASSERT_TRUE(logic().isRewardLevel()) << "level " << level;
            leave(1);
        }
        still();
        EXPECT_FALSE(shown());
        logic().onGameOver();
        still();
    }
}
