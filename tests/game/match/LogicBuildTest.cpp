#include <algorithm>

#include "LogicFixture.h"
#include "engine/Log.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"
#include "game/actors/Build.h"
#include "game/actors/Hole.h"
#include "support/Screens.h"

using testing_support::LogicFixture;
using namespace engine;
using testing_support::screen;

TEST_F(LogicFixture, TwoHundredFiftyRecordsBuildInThreeFramesInReverseOrderAndStartInTheFourth) {
    writeMap(houses(250));
    build();
    startMatch(1);
    EXPECT_TRUE(logic().isInit());
    EXPECT_EQ(screen<game::Loading>(refs)->getTotal(), 250);
    EXPECT_TRUE(screen<game::Loading>(refs)->gameObject().activeSelf());

    frame();
    EXPECT_EQ(logic().pendingBuildCount(), 150u);
    EXPECT_EQ(screen<game::Loading>(refs)->text->text, "40%");
    frame();
    EXPECT_EQ(logic().pendingBuildCount(), 50u);
    frame();
    EXPECT_EQ(logic().pendingBuildCount(), 0u);
    EXPECT_EQ(screen<game::Loading>(refs)->text->text, "100%");
    EXPECT_FALSE(logic().isUpdateEnable());  // not in the frame that built the last record
    frame();
    EXPECT_TRUE(logic().isUpdateEnable());
    EXPECT_FALSE(screen<game::Loading>(refs)->gameObject().activeSelf());
    EXPECT_TRUE(refs.gameUI->gameObject().activeSelf());
    EXPECT_EQ(logic().getAllMass(), 250 * 3);
    EXPECT_EQ(logic().getRemineMass(), 250 * 3);

    // Records 0 and 1 (rotation y 0 and 1) share cell (0, 0); the later record was built first.
    const auto& c00 = logic().staticCell(0, 0);
    ASSERT_GE(c00.size(), 2u);
    EXPECT_GT(c00[0]->transform().localEulerAngles.y, c00[1]->transform().localEulerAngles.y);
    EXPECT_FALSE(c00[0]->enabled());  // standing buildings cost nothing per frame
}

TEST_F(LogicFixture, EmptyMapStartsOnTheFirstBuildCall) {
    writeMap(R"({"revives":[],"builds":[]})");
    build();
    startMatch(2);
    EXPECT_EQ(screen<game::Loading>(refs)->getTotal(), 0);
    frame();
    EXPECT_TRUE(logic().isUpdateEnable());
    EXPECT_EQ(logic().getAllMass(), 0);
}

TEST_F(LogicFixture, BrokenMapFileIsLoggedAndTheMatchHasNoBuildings) {
    writeMap(R"({"revives":[],"builds":[{"name":"house",)");
    build();
    LogCapture logs;
    startMatch(1);
    EXPECT_TRUE(logs.contains("map file 'Json/map0' unreadable"));
    frame();
    EXPECT_TRUE(logic().isUpdateEnable());
    EXPECT_EQ(logic().getAllMass(), 0);
}

TEST_F(LogicFixture, MissingTemplateLogsItsNameAndIsSkipped) {
    writeMap(houses(2, R"(,{"name":"castle","position":{"x":0,"y":0,"z":0}})"));
    build();
    LogCapture logs;
    startMatch(1);
    runUntilStarted();
    EXPECT_EQ(std::count(logs.lines().begin(), logs.lines().end(), "castle"), 1);
    EXPECT_EQ(logic().getAllMass(), 6);
}

TEST_F(LogicFixture, GridCellsOfEdgeAndCentreRecords) {
    const std::string rec = R"({"name":"house","position":{"x":%X,"y":0,"z":%Z}})";
    auto at = [&](float x, float z) {
        std::string r = rec;
        r.replace(r.find("%X"), 2, std::to_string(x));
        r.replace(r.find("%Z"), 2, std::to_string(z));
        return r;
    };
    writeMap(R"({"builds":[)" + at(-50, -50) + "," + at(0, 0) + "," + at(49.9f, 24.9f) + "," +
             at(80, -70) + "]}");
    build();
    LogCapture logs;
    startMatch(1);
    runUntilStarted();
    EXPECT_EQ(logic().getMapGridL(), 4);
    EXPECT_FLOAT_EQ(logic().getMapLeft(), -50.0f);
    EXPECT_EQ(logic().staticCell(0, 0).size(), 1u);
    EXPECT_EQ(logic().staticCell(2, 2).size(), 1u);
    // (49.9, 24.9) and the off-map (80, -70), which is kept in the nearest cell, with one log line.
    EXPECT_EQ(logic().staticCell(3, 2).size(), 1u);
    EXPECT_EQ(logic().staticCell(3, 0).size(), 1u);
    EXPECT_TRUE(logs.contains("outside the map"));
}

TEST_F(LogicFixture, RunnersNeedTwoTurningPoints) {
    writeMap(
        R"({"builds":[)"
        R"({"name":"house","position":{"x":1,"y":0,"z":1},"speed":2,"turnings":[{"x":1,"y":0,"z":1}]},)"
        R"({"name":"house","position":{"x":1,"y":0,"z":1},"speed":2,"turnings":[]},)"
        R"({"name":"house","position":{"x":1,"y":0,"z":1},"speed":2,"turnings":[{"x":0,"y":0,"z":0},{"x":0,"y":0,"z":9}]})"
        "]}");
    build();
    startMatch(1);
    runUntilStarted();
    ASSERT_EQ(logic().runBuilds().size(), 1u);
    EXPECT_TRUE(logic().runBuilds()[0]->enabled());
    EXPECT_EQ(logic().staticCell(2, 2).size(), 2u);
    const float z0 = logic().runBuilds()[0]->transform().localPosition.z;
    frame();
    EXPECT_GT(logic().runBuilds()[0]->transform().localPosition.z, z0);
}

TEST_F(LogicFixture, LevelModeStartsInTheHundredthBuildCall) {
    writeMap(houses(5));
    build();
    startMatch(3, 5);
    EXPECT_FALSE(logic().isRewardLevel());
    EXPECT_EQ(logic().getMapSize(), Vec3(50, 0.1f * 1, 50));
    EXPECT_EQ(logic().getMapGridL(), 50);
    EXPECT_EQ(screen<game::Loading>(refs)->getTotal(), 100);
    for (int i = 0; i < 99; ++i)
        frame();
    EXPECT_FALSE(logic().isUpdateEnable());
    EXPECT_EQ(screen<game::Loading>(refs)->text->text, "99%");
    frame();
    EXPECT_TRUE(logic().isUpdateEnable());
    // The field was planted in init: two sections of 50 x 100 plants, one unit of mass each.
    EXPECT_EQ(logic().getAllMass(), 10000);
    EXPECT_EQ(logic().getRemineMass(), 10000);
}

TEST_F(LogicFixture, RewardLevelIsTwiceTheSizeWithThirtySeconds) {
    writeMap(houses(1));
    build();
    startMatch(3, 4);
    EXPECT_TRUE(logic().isRewardLevel());
    EXPECT_FLOAT_EQ(logic().getDownTime(), 30.0f);
    EXPECT_FLOAT_EQ(logic().getMapSize().x, 100.0f);
    // Classic and clear modes are never reward levels, whatever the stored level.
    startMatch(1, 4);
    EXPECT_FALSE(logic().isRewardLevel());
}

// The holes see a runner where it has driven to by this frame, and one swallowed by a hole is
// gone for the holes after it in the same pass.
TEST_F(LogicFixture, ARunnerIsSwallowedWhereItDroveToAndCountedOnce) {
    writeMap(R"({"revives":[{"x":1,"y":0.01,"z":2}],"builds":[)"
             R"({"name":"house","position":{"x":-40,"y":0,"z":-40},"speed":20,"mass":3,)"
             R"("turnings":[{"x":-40,"y":0,"z":-40},{"x":-40,"y":0,"z":40}]},)"
             // Far from every hole, so that the match goes on once the runner is gone.
             R"({"name":"house","position":{"x":0,"y":0,"z":45},"mass":3,"turnings":[]})"
             "]}");
    build();
    startMatch(1);
    runUntilStarted();
    ASSERT_EQ(logic().runBuilds().size(), 1u);
    game::Build* runner = logic().runBuilds()[0];
    const auto& holes = logic().getHoles();
    ASSERT_GE(holes.size(), 3u);
    // Two big bots side by side on the runner's road, everyone else far away.
    for (size_t k = 0; k < holes.size(); ++k) {
        holes[k]->setLevel(k == 1 || k == 2 ? 12 : 1);
    }
    auto place = [&] {
        for (size_t k = 0; k < holes.size(); ++k) {
            const float x = k == 1 ? -40.0f : k == 2 ? -39.5f : 40.0f;
            const float z = k == 1 || k == 2 ? 20.0f : -40.0f + 8.0f * static_cast<float>(k);
            holes[k]->transform().localPosition = {x, 0.01f, z};
        }
    };
    const int before1 = holes[1]->getAllExp(), before2 = holes[2]->getAllExp();
    // The hero, which looks at every runner, sits out: only the bots, which pass over far ones,
    // judge the runner.
    holes[0]->beSwallow();
    int frames = 0;
    for (; runner->isExist() && frames < 600 && logic().isUpdateEnable(); ++frames) {
        holes[0]->setReveiveTime(5.0f);
        place();
        frame();
    }
    ASSERT_TRUE(logic().isUpdateEnable());
    ASSERT_FALSE(runner->isExist());
    EXPECT_GT(frames, 60);  // it had to drive there first
    EXPECT_GT(runner->transform().localPosition.z, 0.0f);
    EXPECT_EQ(logic().getCurMass(), 3);
    EXPECT_EQ(holes[1]->getAllExp() - before1 + holes[2]->getAllExp() - before2, 3);
}
