#include <gtest/gtest.h>

#include <memory>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"

using namespace engine;
using game::Build;

namespace {
struct BuildFixture : ::testing::Test {
    Scene scene;
    Resources res{"."};
    GameObject* parent = nullptr;
    void SetUp() override {
        scene.setResources(&res);
        parent = scene.createObject("Logic");
    }
    // A building with a footprint of sx x sz at scale 1 and two coloured parts sharing a material.
    Build& make(Vec3 footprint = {2, 3, 2}) {
        GameObject* o = scene.createObject("house", parent);
        auto& box = o->addComponent<BoxCollider>();
        box.size = footprint;
        box.center = {0, footprint.y / 2, 0};
        auto shared = std::make_shared<Material>();
        shared->shader = res.shader("opaque");
        shared->color = {0.8f, 0.2f, 0.1f, 1};
        for (const char* part : {"wall", "roof"}) {
            auto& r = scene.createObject(part, o)->addComponent<MeshRenderer>();
            r.mesh = res.mesh("box");
            r.material = shared;
        }
        return o->addComponent<Build>();
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            scene.runFrame(dt);
    }
};
}  // namespace

TEST_F(BuildFixture, MassComesFromTheFootprint) {
    struct Case {
        Vec3 footprint;
        Vec3 scale;
        int mass;
    } cases[] = {
        {{0.4f, 1, 0.4f}, {1, 1, 1}, 1},  // below 2 counts as 1
        {{3, 1, 4}, {1, 1, 1}, 5},        // sqrt(9 + 16)
        {{14, 5, 14}, {1, 1, 1}, 20},     // 19.8 -> 20
        {{1, 1, 1}, {1.5f, 1, 1.5f}, 2},  // 2.12 -> 2, scale counts
        {{2.5f, 1, 0}, {1, 1, 1}, 2},     // 2.5 -> 2, halves to even
    };
    for (const auto& c : cases) {
        Build& b = make(c.footprint);
        b.init({0, 0, 0}, {0, 0, 0}, c.scale, 99, {}, 0);
        EXPECT_EQ(b.getMass(), c.mass) << c.footprint.x << "x" << c.footprint.z;
    }
}

TEST_F(BuildFixture, RunnerDrivesItsRouteAndWrapsToTheStart) {
    Build& b = make();
    const std::vector<Vec3> route{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    b.init({5, 0.2f, 5}, {0, 0, 0}, {1, 1, 1}, 1, route, 6.0f);  // 0.1 per frame
    EXPECT_TRUE(b.isRun());
    EXPECT_EQ(b.transform().localPosition, Vec3(0, 0.2f, 0));  // x, z of point 0, y of the record
    EXPECT_FLOAT_EQ(b.transform().localEulerAngles.y, 0.0f);
    frames(10);
    // Ten steps of 0.1 reach point 1 exactly (float steps may land there a frame later).
    if (b.currTurn() == 0) frames(1);
    EXPECT_EQ(b.currTurn(), 1);
    EXPECT_NEAR(b.transform().localPosition.z, 1.0f, 1e-5f);
    frames(1);
    EXPECT_NEAR(b.transform().localEulerAngles.y, 90.0f, 1e-3f);  // heading toward +x
    frames(12);
    // Reaching the last point jumps back to the first one and starts over.
    EXPECT_EQ(b.currTurn(), 0);
    EXPECT_LT(glm::length(b.transform().localPosition - Vec3(0, 0.2f, 0)), 0.35f);
}

TEST_F(BuildFixture, OneTurningPointIsStanding) {
    Build& b = make();
    b.init({3, 0, 4}, {0, 90, 0}, {1, 1, 1}, 1, {{7, 0, 7}}, 5);
    EXPECT_FALSE(b.isRun());
    frames(3);
    EXPECT_EQ(b.transform().localPosition, Vec3(3, 0, 4));
}

TEST_F(BuildFixture, WobblePlaysSevenFramesAndEndsWhereItStarted) {
    Build& b = make();
    b.init({0, 0, 0}, {0, 30, 0}, {1, 1, 1}, 1, {}, 0);
    b.shake();
    b.shake();  // ignored while running
    std::vector<float> yaw;
    for (int i = 0; i < 8; ++i) {
        frames(1);
        yaw.push_back(b.transform().localEulerAngles.y);
    }
    const std::vector<float> want{35, 30, 25, 30, 35, 30, 25, 30};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(yaw[i], want[i], 1e-4f) << "frame " << i + 1;
    frames(2);
    EXPECT_NEAR(b.transform().localEulerAngles.y, 30.0f, 1e-4f);
}

TEST_F(BuildFixture, OpacityChangesEveryPartOnceAndIgnoresNoChange) {
    Build& b = make();
    b.init({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1, {}, 0);
    std::vector<MeshRenderer*> parts;
    b.gameObject().getComponentsInChildren(parts);
    const Material* before = parts[0]->material.get();
    b.setOpacity(1.0f, res.shader("transparent"));  // unchanged alpha: nothing at all
    EXPECT_EQ(parts[0]->material.get(), before);
    EXPECT_FALSE(parts[0]->material->isTransparent());

    b.setOpacity(0.2f, res.shader("transparent"));
    for (auto* p : parts) {
        EXPECT_TRUE(p->material->isTransparent());
        EXPECT_FLOAT_EQ(p->material->color.a, 0.2f);
        EXPECT_FLOAT_EQ(p->material->color.r, 0.8f);
    }
    b.setOpacity(1.0f, res.shader("opaque"));
    EXPECT_FALSE(parts[1]->material->isTransparent());
    EXPECT_FLOAT_EQ(b.getOpacity(), 1.0f);
}

TEST_F(BuildFixture, FallsInFiveFramesAndRisesAfterAHundredSecondsInClassic) {
    Build& b = make();
    // Steps of exactly one unit, so float arithmetic lands on the targets as the rule intends.
    b.init({2, 5, 3}, {0, 0, 0}, {5, 10, 5}, 1, {}, 0);
    b.setEnabled(false);  // standing static building
    b.beSwallow(true);
    b.setEnabled(true);  // the controller wakes it up when swallowed
    EXPECT_FALSE(b.isExist());
    frames(4);
    EXPECT_GT(b.transform().localScale.x, 0.0f);
    frames(1);
    EXPECT_EQ(b.transform().localScale, Vec3(0.0f));
    EXPECT_EQ(b.transform().localPosition, Vec3(2, 0, 3));
    EXPECT_TRUE(b.isReviving());
    EXPECT_FLOAT_EQ(b.getReviveTime(), 100.0f);

    frames(299, 1.0f / 3.0f);  // 99.67 s
    EXPECT_TRUE(b.isReviving());
    frames(2, 1.0f / 3.0f);
    EXPECT_FALSE(b.isReviving());
    EXPECT_FALSE(b.isExist());  // still growing
    frames(10);
    EXPECT_TRUE(b.isExist());
    EXPECT_EQ(b.transform().localPosition, Vec3(2, 5, 3));
    EXPECT_EQ(b.transform().localScale, Vec3(5, 10, 5));
    EXPECT_FALSE(b.enabled());  // a standing building goes back to sleep
}

// A waiting building leaves the frame asleep; one still shaking when it falls waits awake until
// the shake ends. Both rise in the frame a building counting the time itself would.
TEST_F(BuildFixture, WaitsForItsRevivalAsleepAndRisesOnTheSameFrame) {
    for (bool shaking : {false, true}) {
        Build& b = make();
        b.init({2, 5, 3}, {0, 0, 0}, {5, 10, 5}, 1, {}, 0);
        if (shaking) b.shake();
        b.beSwallow(true);
        frames(5);
        EXPECT_TRUE(b.isReviving()) << shaking;
        EXPECT_EQ(b.asleep(), !shaking);
        float own = 100.0f;
        int frame = 0;
        float lastDt = 0.0f;
        while (b.isReviving() && frame < 100000) {
            const float dt = frame % 3 == 0 ? 1.0f / 60.0f : 1.0f / 30.0f;
            scene.runFrame(dt);
            own -= dt;
            ++frame;
            lastDt = dt;
            if (b.isReviving()) {
                EXPECT_EQ(b.getReviveTime(), own) << shaking << " " << frame;
            }
            if (frame == 20) {
                EXPECT_TRUE(b.asleep()) << shaking;
            }
        }
        EXPECT_LE(own, 0.0f);
        EXPECT_GT(own + lastDt, 0.0f) << shaking;  // rose in the first frame the time ran out
        EXPECT_FALSE(b.asleep());
        frames(10);
        EXPECT_TRUE(b.isExist());
        EXPECT_EQ(b.transform().localScale, Vec3(5, 10, 5));
        EXPECT_EQ(b.transform().localEulerAngles, Vec3(0.0f));
        EXPECT_FALSE(b.enabled());
    }
}

TEST_F(BuildFixture, InClearModeASwallowedBuildingNeverComesBack) {
    Build& b = make();
    b.init({0, 0, 0}, {0, 0, 0}, {5, 5, 5}, 1, {}, 0);
    b.beSwallow(false);
    frames(5);
    EXPECT_FALSE(b.enabled());
    EXPECT_FALSE(b.isReviving());
    frames(400, 1.0f / 3.0f);
    EXPECT_FALSE(b.isExist());
    EXPECT_EQ(b.transform().localScale, Vec3(0.0f));
}
