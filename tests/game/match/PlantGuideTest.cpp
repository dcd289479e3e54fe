#include <algorithm>
#include <cmath>
#include <vector>

#include "LogicFixture.h"
#include "engine/Camera.h"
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
    // A plant's ground point on screen, by the rule the bots' markers use.
    bool onScreen(const LevelBuild& p) {
        const engine::Vec3 world =
            logic().transform().worldPosition() + engine::Vec3(p.position.x, 0.0f, p.position.z);
        const engine::Vec3 s = scene.mainCamera()->worldToScreenPoint(world);
        const engine::Vec2 size = scene.screenSize();
        return s.z > 0.0f && s.x >= 0.0f && s.x <= size.x && s.y >= 0.0f && s.y <= size.y;
    }
    const LevelBuild* nearestTo(engine::Vec3 at) {
        const LevelBuild* best = nullptr;
        for (const LevelBuild* p : plants()) {
            if (!p->isExit) continue;
            if (!best || std::hypot(p->position.x - at.x, p->position.z - at.z) <
                             std::hypot(best->position.x - at.x, best->position.z - at.z))
                best = p;
        }
        return best;
    }
    float nearestDistance2(engine::Vec3 at) {
        const LevelBuild* p = nearestTo(at);
        if (!p) return 0.0f;
        const float dx = p->position.x - at.x, dz = p->position.z - at.z;
        return dx * dx + dz * dz;
    }
    void still(int n = 2) {
        for (int i = 0; i < n; ++i)
            frame(0.0f);
    }
};

}  // namespace

TEST_F(PlantGuide, TheArrowShowsWhileNoStandingPlantIsOnScreenAndPointsAtTheNearest) {
    startMatch(3, 1);
    runUntilStarted();
    ASSERT_FALSE(logic().isRewardLevel());
    const size_t all = plants().size();
    ASSERT_EQ(static_cast<int>(all), logic().getAllMass());
    ASSERT_GE(all, 100u);
    still();
    EXPECT_FALSE(shown()) << "a full field needs no arrow";

    // Most plants still stand, but none where the camera looks: the arrow, towards the nearest.
    for (LevelBuild* p : plants()) {
        if (onScreen(*p)) logic().fellPlant(*p);
    }
    still();
    ASSERT_GT(logic().plantGuide().standing(), static_cast<int>(all / 2));
    ASSERT_TRUE(shown());
    const engine::Vec3 at = hero().transform().localPosition;
    const LevelBuild* nearest = nearestTo(at);
    ASSERT_NE(nearest, nullptr);
    ASSERT_FALSE(onScreen(*nearest));
    const engine::Vec3 want =
        engine::normalizedOrZero({nearest->position.x - at.x, 0.0f, nearest->position.z - at.z});
    const engine::Vec3 arrow =
        engine::normalizedOrZero(hero().getPlantGuide()->transform().localPosition);
    EXPECT_NEAR(arrow.x, want.x, 1e-3f);
    EXPECT_NEAR(arrow.z, want.z, 1e-3f);
    EXPECT_NEAR(hero().getPlantGuide()->transform().localEulerAngles.y, engine::heading(want),
                1e-2f);

    // The hero goes up to that plant: it is on screen now, and the arrow goes.
    hero().transform().localPosition = {nearest->position.x - 3.0f * want.x, at.y,
                                        nearest->position.z - 3.0f * want.z};
    still();
    ASSERT_TRUE(nearest->isExit);
    EXPECT_TRUE(onScreen(*nearest));
    EXPECT_FALSE(shown()) << "a plant in sight needs no arrow";

    // Even the very last plant, once on screen, needs none; gone, there is nothing to point at.
    const std::vector<LevelBuild*> last = leave(1);
    hero().transform().localPosition = {last[0]->position.x + 4.0f, at.y, last[0]->position.z};
    still();
    ASSERT_TRUE(last[0]->isExit);
    ASSERT_TRUE(onScreen(*last[0]));
    EXPECT_FALSE(shown());
    for (LevelBuild* p : plants())
        logic().fellPlant(*p);
    still();
    EXPECT_FALSE(shown());
}

// The autopilot plays as a player who reads the arrow: with no plant in sight it heads where
// the arrow points and reaches the plants.
TEST_F(PlantGuide, TheAutopilotFollowsTheArrow) {
    startMatch(3, 1);
    runUntilStarted();
    logic().setAutopilot(true);
    // The hero in the far corner of the field, the last plants in the near one, behind the
    // camera; the bots in a third corner, so that no bigger hole sends the hero fleeing.
    hero().transform().localPosition = {20.0f, 0.01f, 20.0f};
    for (Hole* h : logic().getHoles()) {
        if (h->getId() != 0) h->transform().localPosition = {20.0f, 0.01f, -20.0f};
    }
    for (LevelBuild* p : plants()) {
        if (p->position.x > -15.0f || p->position.z > -15.0f) logic().fellPlant(*p);
    }
    still();
    ASSERT_TRUE(shown());
    const engine::Vec3 start = hero().transform().localPosition;
    const float before = std::sqrt(nearestDistance2(start));
    int followed = 0;
    for (; followed < 600; ++followed) {
        frame();
        if (!shown()) break;
        const engine::Vec3 arrow =
            engine::normalizedOrZero(hero().getPlantGuide()->transform().localPosition);
        ASSERT_NEAR(hero().getDir().x, arrow.x, 1e-3f) << "frame " << followed;
        ASSERT_NEAR(hero().getDir().z, arrow.z, 1e-3f) << "frame " << followed;
    }
    EXPECT_LT(followed, 600) << "the plants came into sight";
    const engine::Vec3 now = hero().transform().localPosition;
    EXPECT_LT(std::sqrt(nearestDistance2(now)), before - 8.0f)
        << "the hero went from " << start.x << ", " << start.z << " to " << now.x << ", " << now.z;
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

// Once the beacons mark the last plants, an autopilot that leads heads for the nearest of them
// even while one is in sight, to end the level; one that trails keeps playing as the bots do.
TEST_F(PlantGuide, TheAutopilotAheadMakesForTheLastPlantsInSight) {
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "ahead" : "behind");
        startMatch(3, 1);
        runUntilStarted();
        logic().setAutopilot(true);
        hero().transform().localPosition = {0.0f, 0.01f, 0.0f};
        for (Hole* h : logic().getHoles()) {
            if (h->getId() != 0) h->transform().localPosition = {22.0f, 0.01f, -22.0f};
        }
        // A bot far ahead in growth, or none.
        if (!ahead) logic().getHoles()[1]->addExp(2000);
        // A few plants left, all near the hero and in sight.
        std::vector<LevelBuild*> all = plants();
        for (LevelBuild* p : all) {
            if (std::hypot(p->position.x, p->position.z) > 9.0f) logic().fellPlant(*p);
        }
        still();
        ASSERT_GT(logic().plantGuide().standing(), 0);
        ASSERT_LT(logic().plantGuide().standing(), logic().getAllMass() / 5);
        ASSERT_FALSE(shown()) << "a plant is in sight";
        int pinned = 0;
        for (int i = 0; i < 30; ++i) {
            // Where the nearest plant was as the frame began: the aim of this frame.
            const engine::Vec3 at = hero().transform().localPosition;
            const LevelBuild* p = nearestTo(at);
            frame();
            if (!p) break;
            const engine::Vec3 want =
                engine::normalizedOrZero({p->position.x - at.x, 0.0f, p->position.z - at.z});
            if (std::abs(hero().getDir().x - want.x) < 1e-3f &&
                std::abs(hero().getDir().z - want.z) < 1e-3f)
                ++pinned;
        }
        if (ahead) {
            EXPECT_GE(pinned, 25) << "it makes for the nearest plant";
        } else {
            EXPECT_LT(pinned, 25) << "it does not race to end a level it would lose";
        }
    }
}
