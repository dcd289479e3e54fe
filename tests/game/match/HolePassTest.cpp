#include <cmath>

#include "LogicFixture.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "game/actors/Hole.h"
#include "game/data/GameConfig.h"
#include "game/data/Tools.h"
#include "game/hud/Guide.h"

using testing_support::LogicFixture;
using namespace engine;
using game::Hole;

namespace {

// Frames with no time pass: nothing moves, but swallowing, decisions and the ten-frame scale
// transitions still run, so a scene can be arranged and then judged.
struct HolePass : LogicFixture {
    void SetUp() override {
        LogicFixture::SetUp();
        game::Tools::getInstance().setSeed(11);
    }
    std::vector<Hole*> holes() { return logic().getHoles(); }
    Hole& hero() { return *holes()[0]; }
    void still(int n = 12) {
        for (int i = 0; i < n; ++i)
            frame(0.0f);
    }
    // Puts every hole far apart on a ring so that none notices another.
    void spread() {
        auto hs = holes();
        for (size_t i = 0; i < hs.size(); ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(hs.size());
            hs[i]->transform().localPosition = {40.0f * std::sin(a), 0.01f, 40.0f * std::cos(a)};
            hs[i]->setDir({0, 0, 0});
        }
    }
    void place(Hole& h, float x, float z) { h.transform().localPosition = {x, 0.01f, z}; }
    float reachOf(Hole& h) {
        const Vec3 b = h.getBoxSize();
        return std::sqrt(b.x * b.x / 4 + b.z * b.z / 4);
    }
};

// A city of one square building whose footprint radius is rb, at (bx, bz).
std::string oneBuilding(float side, float bx, float bz) {
    return R"({"revives":[{"x":0,"y":0.01,"z":0}],"builds":[{"name":"house","position":{"x":)" +
           std::to_string(bx) + R"(,"y":0,"z":)" + std::to_string(bz) + R"(},"scale":{"x":)" +
           std::to_string(side / 2) + R"(,"y":1,"z":)" + std::to_string(side / 2) + R"(}}]})";
}

}  // namespace

TEST_F(HolePass, HeroIsClampedToTheMapAndTheCameraFollows) {
    writeMap(houses(1));
    build();
    startMatch(2);
    runUntilStarted();
    hero().setDir(normalizedOrZero({-1, 0, 1}));
    for (int i = 0; i < 600; ++i)
        frame(0.05f);
    const Vec3 box = hero().getBoxSize();
    const Vec3 p = hero().transform().localPosition;
    EXPECT_FLOAT_EQ(p.x, -50.0f + box.x / 2);
    EXPECT_FLOAT_EQ(p.z, 50.0f - box.z / 2);
    const Vec3 cam = refs.camera->transform().localPosition;
    const float h = 30.0f + 1.3f * static_cast<float>(hero().getLevel());
    EXPECT_NEAR(cam.x, p.x, 1e-4f);
    EXPECT_NEAR(cam.y, p.y + h, 1e-4f);
    EXPECT_NEAR(cam.z, p.z - h / std::tan(60.0f * kDeg2Rad), 1e-3f);
}

// Hero of level 8 in the clear mode: scale 10, reach 5. A square of side 3*sqrt(2) has rb 3, so
// it is swallowed up to a ground distance of about 4.06 (25 - 9 - d^2 >= -0.5).
struct SwallowCase {
    float distance;
    bool swallowed;
};
struct SwallowThreshold : HolePass, ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowThreshold, BuildingSwallowedInsideTheRoundedReachOnly) {
    const SwallowCase c = GetParam();
    writeMap(oneBuilding(3.0f * std::sqrt(2.0f), 10.0f + c.distance, 10.0f));
    build();
    startMatch(2);
    runUntilStarted();
    // Grow far away first, then step next to the building.
    place(hero(), -30.0f, -30.0f);
    hero().setLevel(8);
    still();
    ASSERT_NEAR(reachOf(hero()), 5.0f, 1e-3f);
    place(hero(), 10.0f, 10.0f);
    still(1);
    EXPECT_EQ(logic().getCurMass() > 0, c.swallowed);
    // A swallowed lone building ends the clear match: nothing is left standing.
    EXPECT_EQ(!logic().isUpdateEnable(), c.swallowed);
}

INSTANTIATE_TEST_SUITE_P(Distances, SwallowThreshold,
                         ::testing::Values(SwallowCase{4.0f, true}, SwallowCase{4.05f, true},
                                           SwallowCase{4.08f, false}, SwallowCase{6.0f, false}));

TEST_F(HolePass, TooBigBuildingOnTheCameraLineTurnsSeeThroughAndBackOpaque) {
    // A tower (rb 9.9) right behind the hero as seen from the camera (the camera sits at -z).
    writeMap(oneBuilding(14.0f, 0.0f, -8.0f));
    build();
    startMatch(2);
    runUntilStarted();
    place(hero(), 0.0f, 0.0f);
    still(2);
    const game::Build* tower = logic().staticCell(2, 1).empty() ? logic().staticCell(2, 2)[0]
                                                                : logic().staticCell(2, 1)[0];
    EXPECT_FLOAT_EQ(tower->getOpacity(), 0.2f);
    // Off the line (hero far to the side): opaque again once a turn looks at it. The line runs to
    // where the camera was before this frame's follow, so it takes a second frame.
    place(hero(), 12.0f, -8.0f);
    still(2);
    EXPECT_FLOAT_EQ(tower->getOpacity(), 1.0f);
}

TEST_F(HolePass, BiggerHoleSwallowsSmallerAndEqualLevelsIgnoreEachOther) {
    writeMap(houses(1));
    build();
    startMatch(1);
    runUntilStarted();
    spread();
    Hole& big = *holes()[5];
    Hole& small = *holes()[3];
    Hole& twin = *holes()[4];
    big.setLevel(5);
    twin.setLevel(5);
    small.setLevel(3);
    still();
    const int before = big.getAllExp();
    place(big, 20, 20);
    place(twin, 20.5f, 20);
    place(small, 20.5f, 20.5f);
    still(1);
    EXPECT_FALSE(small.isActive());
    EXPECT_TRUE(big.isActive());
    EXPECT_TRUE(twin.isActive());
    // The twin of equal level is compared first (index 4 by 5) and left alone; then 5 eats 3.
    EXPECT_EQ(big.getAllExp(), before + 3);
}

TEST_F(HolePass, BotSwallowingTheHeroEndsTheMatchInTheBotsTurn) {
    writeMap(houses(1));
    build();
    startMatch(1);
    runUntilStarted();
    spread();
    Hole& bot = *holes()[2];
    bot.setLevel(6);
    still();
    place(bot, 0, 0);
    place(hero(), 0.3f, 0.3f);
    still(1);
    EXPECT_FALSE(logic().isUpdateEnable());
    EXPECT_EQ(logic().matchesPlayed(), 1);
    const auto& ranking = logic().lastResult().ranking;
    ASSERT_EQ(ranking.size(), 10u);
    EXPECT_EQ(ranking[0].id, 2);
}

TEST_F(HolePass, SwallowedBotComesBackAtItsRevivalPointAtItsLevelSize) {
    writeMap(R"({"revives":[{"x":-20,"y":0,"z":-20},{"x":20,"y":0,"z":-20},{"x":20,"y":0,"z":20}],)"
             R"("builds":[{"name":"house","position":{"x":45,"y":0,"z":45}}]})");
    build();
    startMatch(1);
    runUntilStarted();
    spread();
    Hole& eater = *holes()[7];
    Hole& eaten = *holes()[5];
    eater.setLevel(9);
    eaten.setLevel(5);
    still();
    const Vec3 sizeAtLevel5 = eaten.show->transform().localScale;
    place(eater, 0, 0);
    place(eaten, 0, 0.2f);
    still(1);
    ASSERT_FALSE(eaten.isActive());
    place(eater, -40, 40);  // out of the way of the revival point
    float t = 0;
    while (!eaten.isStartRevive() && t < 10.0f) {
        frame(0.1f);
        t += 0.1f;
        // Keep the others from wandering into the scene.
        for (Hole* h : holes())
            h->setDir({0, 0, 0});
    }
    EXPECT_NEAR(t, 5.0f, 0.11f);
    // Index 5 of three points: point 2.
    EXPECT_EQ(eaten.transform().localPosition, Vec3(20, 0.01f, 20));
    EXPECT_FALSE(eaten.isActive());
    still();
    EXPECT_TRUE(eaten.isActive());
    EXPECT_EQ(eaten.getLevel(), 5);
    EXPECT_EQ(eaten.show->transform().localScale, sizeAtLevel5);  // level 5 size (7), not 5
}

TEST_F(HolePass, BotStoppedByTheLowZEdgeWandersToThePlusXHalf) {
    writeMap(houses(1));
    build();
    startMatch(1);
    runUntilStarted();
    spread();
    Hole& bot = *holes()[9];
    for (int trial = 0; trial < 20; ++trial) {
        place(bot, 30, -49.9f);
        bot.setDir({0, 0, -1});
        bot.setAltDirTime(5.0f);
        frame(0.02f);
        // Headings 360 to 539 degrees: the half with x >= 0.
        EXPECT_GE(bot.getDir().x, -1e-5f) << "trial " << trial;
        for (Hole* h : holes())
            h->setDir({0, 0, 0});
    }
}

TEST_F(HolePass, BotFleesBeforeItChases) {
    writeMap(houses(1));
    build();
    startMatch(1);
    runUntilStarted();
    spread();
    Hole& bot = *holes()[6];
    Hole& threat = *holes()[2];
    Hole& prey = *holes()[1];
    bot.setLevel(4);
    threat.setLevel(8);
    prey.setLevel(1);
    still();
    // Each near hole is noticed one time in two. Fleeing (away from the threat, -x) must win
    // whenever the threat is noticed, so it comes about twice as often as chasing (+z), which
    // needs the threat unnoticed and the prey noticed.
    int fled = 0, chased = 0;
    for (int trial = 0; trial < 200; ++trial) {
        place(bot, 0, 0);
        place(threat, 12, 0);
        place(prey, 0, 12);
        bot.setAltDirTime(0.0f);
        still(1);
        const Vec3 d = bot.getDir();
        if (d.x < -0.999f) ++fled;
        if (d.z > 0.999f) ++chased;
    }
    EXPECT_GT(fled, 70);
    EXPECT_GT(chased, 25);
    EXPECT_GT(fled, chased + 30);
}

TEST_F(HolePass, MarkersShowOnlyForBotsOffScreen) {
    writeMap(houses(1));
    build();
    startMatch(1);
    runUntilStarted();
    spread();
    place(hero(), 0, 0);
    Hole& near = *holes()[1];
    Hole& far = *holes()[2];
    place(near, 2, 2);
    place(far, 40, 0);  // to the hero's +x side, off the portrait screen
    still(2);
    const auto& guides = refs.gameUI->playerGuides();
    ASSERT_EQ(guides.size(), 9u);
    EXPECT_FALSE(guides[0]->gameObject().activeSelf());
    ASSERT_TRUE(guides[1]->gameObject().activeSelf());
    EXPECT_NEAR(guides[1]->transform().localEulerAngles.z, -90.0f, 1e-3f);
    EXPECT_NEAR(guides[1]->transform().localPosition.x, 350.0f, 1e-3f);
}

TEST_F(HolePass, SeededClassicMatchReplaysTheSameRanking) {
    writeMap(houses(120));
    auto play = [&] {
        game::Tools::getInstance().setSeed(2024);
        game::GameConfig::resetInstance();
        engine::Scene s;
        s.setResources(res.get());
        auto r = game::buildGameScene(s);
        r.logic->setAutopilot(true);
        game::GameData::getInstance().setSelectMode(1);
        r.logic->init();
        for (int i = 0; i < 3000 && r.logic->matchesPlayed() == 0; ++i)
            s.runFrame(1.0f / 30.0f);
        std::string out;
        for (const auto& h : r.logic->lastResult().ranking) {
            out += std::to_string(h.id) + ":" + std::to_string(h.level) + ":" +
                   std::to_string(h.allExp) + " ";
        }
        return out;
    };
    const std::string first = play();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(play(), first);
}

TEST_F(HolePass, HeroSpeedFromUpgradesBuffAndAdvertTopSpeed) {
    struct Case {
        int speedLevel;
        bool buff;
        bool max;
        float speed;
    } cases[] = {{1, false, false, 14.2f},
                 {5, false, false, 15.0f},
                 {5, true, false, 17.8f},
                 {5, true, true, 15.0f}};
    writeMap(houses(1));
    build();
    startMatch(2);
    runUntilStarted();
    for (const auto& c : cases) {
        game::GameData::getInstance().setSpeedLevel(c.speedLevel);
        logic().setMaxSpeed(c.max);
        if (c.buff) logic().setSpeedBuff(100.0f);
        place(hero(), -20, 0);
        hero().setDir({1, 0, 0});
        frame(0.1f);
        EXPECT_NEAR(hero().transform().localPosition.x, -20.0f + c.speed * 0.1f, 1e-4f)
            << "upgrade " << c.speedLevel << " buff " << c.buff << " max " << c.max;
    }
}
