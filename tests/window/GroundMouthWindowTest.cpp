#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GlSuite.h"
#include "RenderCheckProbes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/GlRenderer.h"
#include "platform/Window.h"

// Low scenery over a hole's mouth, and see-through surfaces by the lens, in a real window.
namespace {

using engine::Color;
using engine::MouthRole;
using engine::Vec3;
using windowtest::Picture;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kPit{0.05f, 0.05f, 0.3f, 1};
constexpr Color kHedge{0.1f, 0.9f, 0.1f, 1};

struct GroundMouthWindowTest : windowtest::GlSuite {
    std::unique_ptr<engine::Scene> scene;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no window: " << openError;
        settleAtGameSize();
        fresh();
    }
    // An empty scene with a camera straight down from 20 up, onto a black floor.
    void fresh() {
        scene = std::make_unique<engine::Scene>();
        engine::GameObject* cam = scene->createObject("Camera");
        cam->transform().localPosition = Vec3(0, 20, 0);
        cam->transform().localEulerAngles = Vec3(90, 0, 0);
        camera = &cam->addComponent<engine::Camera>();
        camera->clearColor = kBlack;
    }

    engine::MeshRenderer& add(const char* mesh, Vec3 pos, Vec3 scale, Color color,
                              MouthRole mouth = MouthRole::Scenery, bool seeThrough = false) {
        engine::GameObject* o = scene->createObject(mesh);
        o->transform().localPosition = pos;
        o->transform().localScale = scale;
        auto& r = o->addComponent<engine::MeshRenderer>();
        r.mesh = scene->resources().mesh(mesh);
        r.material = std::make_shared<engine::Material>();
        r.material->shader = scene->resources().shader(seeThrough ? "transparent" : "opaque");
        r.material->color = color;
        r.material->mouth = mouth;
        return r;
    }

    // A pit of radius 2 at the origin, lying just over the ground.
    void pit() { add("disc", {0, 0.005f, 0}, {4, 1, 4}, kPit, MouthRole::Pit); }

    Picture draw() {
        scene->setRenderer(renderer.get());
        scene->setScreenSize(window->drawableSize());
        scene->runFrame(1.0f / 60.0f);
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        return p;
    }
    Color at(const Picture& p, Vec3 world) const {
        const Vec3 s = camera->worldToScreenPoint(world);
        return p.at(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
};

bool isHedge(const Color& c) {
    return c.g > 0.4f && c.g > c.b + 0.2f;
}

TEST_F(GroundMouthWindowTest, AHedgeAcrossTheMouthIsNotDrawnWhereThePitShows) {
    pit();
    // A row 12 long, 0.6 high, crossing the mouth (too long to fall in).
    add("box", {0, 0.3f, 0}, {12, 0.6f, 0.8f}, kHedge);
    const Picture p = draw();
    EXPECT_FALSE(isHedge(at(p, {0, 0.6f, 0}))) << "the hedge bridges the pit";
    EXPECT_FALSE(isHedge(at(p, {1.5f, 0.6f, 0})));
    // Beyond the mouth it stands as before.
    EXPECT_TRUE(isHedge(at(p, {4.0f, 0.6f, 0})));
    EXPECT_TRUE(isHedge(at(p, {-5.0f, 0.6f, 0})));
    EXPECT_GE(renderer->stats().cut, 1);
}

TEST_F(GroundMouthWindowTest, AFadedHedgeAcrossTheMouthDoesNotTintThePit) {
    pit();
    add("box", {0, 0.3f, 0}, {12, 0.6f, 0.8f}, {0.1f, 0.9f, 0.1f, 0.5f}, MouthRole::Scenery, true);
    const Picture p = draw();
    const Color inside = at(p, {0, 0.6f, 0});
    EXPECT_LT(inside.g, kPit.g + 0.05f) << "the faded hedge is drawn over the pit";
    const Color beyond = at(p, {4.0f, 0.6f, 0});
    EXPECT_GT(beyond.g, 0.2f);
}

TEST_F(GroundMouthWindowTest, WhatTowersOverTheMouthOrBelongsToTheHoleIsDrawnWhole) {
    struct Case {
        const char* what;
        Vec3 pos, scale;
        MouthRole mouth;
    };
    const Case cases[] = {
        // Taller than 1.5 times the mouth's radius: a house by a small hole stays whole.
        {"a tower", {0, 2.5f, 0}, {1, 5, 1}, MouthRole::Scenery},
        // The hole's own look (its crown, its arrow) shows over its pit.
        {"the hole's crown", {0, 0.5f, 0}, {1, 1, 1}, MouthRole::OverPit},
        // Low, but far from the mouth.
        {"a bench away from it", {6, 0.3f, 0}, {1, 0.6f, 1}, MouthRole::Scenery},
    };
    for (const Case& c : cases) {
        fresh();
        pit();
        add("box", c.pos, c.scale, kHedge, c.mouth);
        const Picture p = draw();
        EXPECT_TRUE(isHedge(at(p, c.pos + Vec3(0, c.scale.y * 0.5f, 0)))) << c.what;
    }
}

TEST_F(GroundMouthWindowTest, SeeThroughSurfacesByTheLensAreDropped) {
    // A pale see-through sheet 5 under the camera over a grey floor.
    add("box", {0, -0.5f, 0}, {40, 1, 40}, {0.5f, 0.5f, 0.5f, 1});
    add("quad", {0, 15, 0}, {40, 1, 40}, {1, 0.2f, 0.2f, 0.2f}, MouthRole::Scenery, true);
    struct Case {
        float nearCut;
        bool tinted;
    };
    for (const Case c : {Case{0.0f, true}, Case{3.0f, true}, Case{8.0f, false}}) {
        camera->seeThroughNear = c.nearCut;
        const Picture p = draw();
        const Color got = at(p, {0, 0, 0});
        if (c.tinted)
            EXPECT_GT(got.r - got.g, 0.05f) << "near cut " << c.nearCut;
        else
            EXPECT_LT(std::abs(got.r - got.g), 0.02f) << "near cut " << c.nearCut;
    }
    // Opaque surfaces are never dropped.
    add("box", {0, 14, 0}, {2, 0.2f, 2}, {0.1f, 0.1f, 0.9f, 1});
    camera->seeThroughNear = 8.0f;
    const Color top = at(draw(), {0, 14.1f, 0});
    EXPECT_GT(top.b, top.r + 0.3f);
}

}  // namespace
