#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "GlSuite.h"
#include "RenderCheckProbes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/scene/BuildingCatalogue.h"
#include "platform/GlRenderer.h"
#include "platform/Window.h"

// Buildings baked into one mesh, culling and moving objects, drawn in a real window (under Xvfb
// with Mesa's software renderer).
namespace {

using engine::Color;
using engine::Vec3;
using windowtest::Picture;

// Two walls of different colours, a cylinder between them and a small box wholly inside the
// first wall (hidden: the baked mesh leaves it out).
const char* kCatalogue = R"({"templates":[{"name":"pair",
  "collider":{"center":{"x":0,"y":1,"z":0},"size":{"x":8,"y":2,"z":3}},
  "parts":[
    {"mesh":"box","position":{"x":-2.5,"y":1,"z":0},"scale":{"x":3,"y":2,"z":3},"color":"#c03030"},
    {"mesh":"box","position":{"x":2.5,"y":1,"z":0},"rotation":{"x":0,"y":30,"z":0},
     "scale":{"x":3,"y":2,"z":3},"color":"#3050c0"},
    {"mesh":"cylinder","position":{"x":0,"y":0.75,"z":0},"scale":{"x":1.5,"y":1.5,"z":1.5},
     "color":"#30c050"},
    {"mesh":"box","position":{"x":-2.5,"y":1,"z":0},"scale":{"x":1,"y":1,"z":1},"color":"#ffff00"}
  ]}]})";

struct MergedBuildingWindowTest : windowtest::GlSuite {
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no window: " << openError;
        settleAtGameSize();
    }

    // A camera high above the origin looking straight down.
    static engine::Camera& topCamera(engine::Scene& scene, float height = 20.0f) {
        engine::GameObject* cam = scene.createObject("Camera");
        cam->transform().localPosition = Vec3(0, height, 0);
        cam->transform().localEulerAngles = Vec3(90, 0, 0);
        auto& c = cam->addComponent<engine::Camera>();
        c.clearColor = Color{0, 0, 0, 1};
        return c;
    }

    Picture frame(engine::Scene& scene) {
        scene.setRenderer(renderer.get());
        scene.setScreenSize(window->drawableSize());
        scene.runFrame(1.0f / 60.0f);
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        return p;
    }

    static Color at(const Picture& p, engine::Camera& cam, Vec3 world) {
        const Vec3 s = cam.worldToScreenPoint(world);
        return p.at(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
    static bool isClear(const Color& c) { return c.r + c.g + c.b < 0.02f; }
};

// The baked building draws the same picture as its parts drawn one object each.
TEST_F(MergedBuildingWindowTest, ABakedBuildingLooksLikeItsParts) {
    engine::Scene baked;
    engine::Camera& camA = topCamera(baked);
    ASSERT_TRUE(game::registerBuildingTemplates(baked.resources(), kCatalogue, "test"));
    engine::GameObject* b = baked.instantiate("Build/pair");
    ASSERT_NE(b, nullptr);
    b->transform().localPosition = Vec3(0.5f, 0, 1);
    b->transform().localEulerAngles = Vec3(0, 15, 0);
    const Picture a = frame(baked);
    EXPECT_EQ(renderer->stats().instances, 1);
    const long bakedTriangles = renderer->stats().triangles;

    engine::Scene parts;
    topCamera(parts);
    engine::GameObject* root = parts.createObject("pair");
    root->transform().localPosition = Vec3(0.5f, 0, 1);
    root->transform().localEulerAngles = Vec3(0, 15, 0);
    auto part = [&](const char* mesh, Vec3 pos, Vec3 rot, Vec3 scale, Color color) {
        engine::GameObject* o = parts.createObject(mesh, root);
        o->transform().localPosition = pos;
        o->transform().localEulerAngles = rot;
        o->transform().localScale = scale;
        auto& r = o->addComponent<engine::MeshRenderer>();
        r.mesh = parts.resources().mesh(mesh);
        r.material = std::make_shared<engine::Material>();
        r.material->shader = parts.resources().shader("opaque");
        r.material->color = color;
    };
    auto hex = [](int v) { return static_cast<float>(v) / 255.0f; };
    part("box", Vec3(-2.5f, 1, 0), Vec3(0), Vec3(3, 2, 3), Color{hex(0xc0), hex(0x30), hex(0x30)});
    part("box", Vec3(2.5f, 1, 0), Vec3(0, 30, 0), Vec3(3, 2, 3),
         Color{hex(0x30), hex(0x50), hex(0xc0)});
    part("cylinder", Vec3(0, 0.75f, 0), Vec3(0), Vec3(1.5f),
         Color{hex(0x30), hex(0xc0), hex(0x50)});
    const Picture p = frame(parts);
    EXPECT_EQ(renderer->stats().instances, 3);
    // The same triangles reach the driver: the box hidden inside the red wall is left out.
    EXPECT_EQ(bakedTriangles, renderer->stats().triangles);

    ASSERT_EQ(a.width, p.width);
    ASSERT_EQ(a.height, p.height);
    size_t differ = 0, covered = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Color ca = a.at(x, y), cp = p.at(x, y);
            if (!isClear(cp)) ++covered;
            if (std::abs(ca.r - cp.r) + std::abs(ca.g - cp.g) + std::abs(ca.b - cp.b) > 3.0f / 255)
                ++differ;
        }
    EXPECT_GT(covered, 5000u);  // the building fills a good part of the view
    // Rounding of the baked corners may move an edge pixel, no more.
    EXPECT_LT(differ, covered / 200 + 10) << differ << " of " << covered;

    // Each part shows its own colour, lit the same.
    const engine::Mat4 m = b->transform().worldMatrix();
    const Color red = at(a, camA, Vec3(m * engine::Vec4(-2.5f, 2, 0, 1)));
    const Color green = at(a, camA, Vec3(m * engine::Vec4(0, 1.5f, 0, 1)));
    const Color blue = at(a, camA, Vec3(m * engine::Vec4(2.5f, 2, 0, 1)));
    EXPECT_GT(red.r, red.g + 0.2f);
    EXPECT_GT(green.g, green.r + 0.2f);
    EXPECT_GT(blue.b, blue.r + 0.2f);
}

// Whole buildings outside the view are not sent; one that only reaches into the view is.
TEST_F(MergedBuildingWindowTest, CullingKeepsWhatIsOnScreen) {
    engine::Scene scene;
    engine::Camera& cam = topCamera(scene);
    ASSERT_TRUE(game::registerBuildingTemplates(scene.resources(), kCatalogue, "test"));
    auto place = [&](Vec3 at) {
        engine::GameObject* b = scene.instantiate("Build/pair");
        b->transform().localPosition = at;
        return b;
    };
    place(Vec3(0, 0, 0));
    place(Vec3(300, 0, 0));
    place(Vec3(0, 0, -300));
    place(Vec3(0, 40, 0));  // above the camera
    // Its centre is off the left edge; its right wall reaches into the view.
    scene.setScreenSize(window->drawableSize());
    const Vec3 edge = cam.worldToScreenPoint(Vec3(0, 2, 0));
    float x = 0.0f;
    while (cam.worldToScreenPoint(Vec3(x, 2, 0)).x > -1.0f && x > -100.0f)
        x -= 0.25f;  // the world x at the screen's left edge
    place(Vec3(x - 2.5f, 0, 0));
    const Picture p = frame(scene);
    EXPECT_EQ(renderer->stats().culled, 3);
    EXPECT_EQ(renderer->stats().instances, 2);
    EXPECT_FALSE(isClear(at(p, cam, Vec3(0, 2, 0)))) << edge.x;
    // The visible wall of the one at the edge: just inside the screen.
    const Color wall = at(p, cam, Vec3(x + 0.4f, 2, 0));
    EXPECT_GT(wall.b, wall.r + 0.2f);
}

// Objects that move, or whose parent moves, are drawn where they are now.
TEST_F(MergedBuildingWindowTest, AMovedObjectIsDrawnWhereItIsNow) {
    engine::Scene scene;
    engine::Camera& cam = topCamera(scene);
    ASSERT_TRUE(game::registerBuildingTemplates(scene.resources(), kCatalogue, "test"));
    engine::GameObject* city = scene.createObject("city");
    engine::GameObject* b = scene.instantiate("Build/pair", city);
    b->transform().localPosition = Vec3(0, 0, 4);
    Picture p = frame(scene);
    EXPECT_FALSE(isClear(at(p, cam, Vec3(-2.5f, 2, 4))));
    EXPECT_TRUE(isClear(at(p, cam, Vec3(-2.5f, 2, -4))));

    b->transform().localPosition = Vec3(0, 0, -4);
    p = frame(scene);
    EXPECT_TRUE(isClear(at(p, cam, Vec3(-2.5f, 2, 4))));
    EXPECT_FALSE(isClear(at(p, cam, Vec3(-2.5f, 2, -4))));

    // The parent moves; the building goes with it. Frames where nothing moved keep the picture.
    city->transform().localPosition = Vec3(0, 0, 8);
    p = frame(scene);
    p = frame(scene);
    EXPECT_FALSE(isClear(at(p, cam, Vec3(-2.5f, 2, 4))));
    EXPECT_TRUE(isClear(at(p, cam, Vec3(-2.5f, 2, -4))));

    // Shrunk to nothing (swallowed) and hidden: gone from the picture.
    b->transform().localScale = Vec3(0.0f);
    p = frame(scene);
    EXPECT_TRUE(isClear(at(p, cam, Vec3(-2.5f, 2, 4))));
    b->transform().localScale = Vec3(1.0f);
    b->setActive(false);
    p = frame(scene);
    EXPECT_TRUE(isClear(at(p, cam, Vec3(-2.5f, 2, 4))));
    EXPECT_EQ(renderer->stats().instances, 0);
}

}  // namespace
