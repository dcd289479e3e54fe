#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlSuite.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/GlRenderer.h"
#include "platform/Window.h"

// Meshes of flat facets are lit once per corner; the picture must be the one that lighting
// every pixel gives. And the renderer's count of the fragments its world shaded.
namespace {

using engine::Color;
using engine::Vec3;

// The same mesh, but each triangle's first corner turned by a hair, so that no triangle has
// one normal: the renderer lights it per pixel.
std::unique_ptr<engine::Mesh> nudged(const engine::Mesh& flat) {
    auto m = std::make_unique<engine::Mesh>(flat);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const std::uint32_t k = m->indices[t];
        m->normals[k] = glm::normalize(m->normals[k] + Vec3(1e-6f, 0.0f, 0.0f));
    }
    m->id = engine::Mesh::newId();
    return m;
}

// A sheet drawn from both sides, tilted so that the camera sees its back.
std::unique_ptr<engine::Mesh> tiltedSheet() {
    auto m = std::make_unique<engine::Mesh>();
    m->name = "sheet";
    m->positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    const Vec3 n(0.0f, 1.0f, 0.0f);
    m->normals = {n, n, n, n};
    m->indices = {0, 2, 1, 0, 3, 2};
    m->twoSided = true;
    m->id = engine::Mesh::newId();
    m->recomputeBounds();
    return m;
}

struct FlatLitWindowTest : windowtest::GlSuite {
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no window: " << openError;
        settleAtGameSize();
    }

    struct Shape {
        const engine::Mesh* mesh;
        Vec3 at, euler, scale;
        const engine::Sprite* picture;
    };

    // The shapes under a slanting light and a camera looking down at an angle: the frame.
    std::vector<std::uint8_t> draw(const std::vector<Shape>& shapes) {
        engine::Scene scene;
        engine::GameObject* cam = scene.createObject("Camera");
        cam->transform().localPosition = Vec3(0, 7, -7);
        cam->transform().localEulerAngles = Vec3(45, 0, 0);
        cam->addComponent<engine::Camera>().clearColor = Color{0, 0, 0, 1};
        engine::GameObject* sun = scene.createObject("Sun");
        sun->transform().localEulerAngles = Vec3(50, -30, 0);
        auto& light = sun->addComponent<engine::Light>();
        light.color = Color{1.0f, 0.96f, 0.88f, 1};
        light.ambient = Color{0.3f, 0.32f, 0.36f, 1};
        for (const Shape& s : shapes) {
            engine::GameObject* o = scene.createObject("shape");
            o->transform().localPosition = s.at;
            o->transform().localEulerAngles = s.euler;
            o->transform().localScale = s.scale;
            auto& r = o->addComponent<engine::MeshRenderer>();
            r.mesh = s.mesh;
            r.material = std::make_shared<engine::Material>();
            r.material->shader = scene.resources().shader("opaque");
            r.material->color = Color{0.9f, 0.6f, 0.35f, 1.0f};
            r.material->texture = s.picture;
        }
        scene.setRenderer(renderer.get());
        scene.setScreenSize(window->drawableSize());
        scene.runFrame(1.0f / 60.0f);
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb = renderer->readFrame(w, h);
        window->swap();
        return rgb;
    }
};

TEST_F(FlatLitWindowTest, FacetsLitPerCornerLookAsLitPerPixel) {
    const auto sphereMesh = engine::makeProceduralMesh("sphere");
    const auto boxMesh = engine::makeProceduralMesh("box");
    const auto coneMesh = engine::makeProceduralMesh("cone");
    const engine::Mesh* sphere = sphereMesh.get();
    const engine::Mesh* box = boxMesh.get();
    const engine::Mesh* cone = coneMesh.get();
    const auto sheet = tiltedSheet();
    engine::Sprite picture;
    picture.width = picture.height = 8;
    picture.id = 9001;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (const std::uint8_t c : {std::uint8_t(x * 32), std::uint8_t(255 - y * 30),
                                         std::uint8_t(128), std::uint8_t(255)})
                picture.pixels.push_back(c);
    // Round, boxy, stretched, mirrored (a negative scale turns the winding), textured, and a
    // two-sided sheet seen from behind.
    const auto shapes = [&](const engine::Mesh* s, const engine::Mesh* b, const engine::Mesh* c,
                            const engine::Mesh* t) {
        return std::vector<Shape>{
            {s, {-2.0f, 1.0f, 0.0f}, {10, 20, 0}, Vec3(2.0f), nullptr},
            {b, {1.8f, 0.8f, 0.5f}, {0, 35, 15}, {1.5f, 1.0f, 2.5f}, nullptr},
            {c, {0.0f, 0.8f, -2.0f}, {0, 0, 0}, {-1.2f, 1.6f, 1.2f}, nullptr},
            {b, {0.0f, 0.6f, 2.5f}, {0, 20, 0}, Vec3(1.4f), &picture},
            {t, {0.5f, 2.5f, -3.0f}, {130, 0, 0}, Vec3(1.5f), nullptr},
        };
    };
    const auto sphereN = nudged(*sphere), boxN = nudged(*box), coneN = nudged(*cone);
    const auto sheetN = nudged(*sheet);
    const std::vector<std::uint8_t> perCorner = draw(shapes(sphere, box, cone, sheet.get()));
    const std::vector<std::uint8_t> perPixel =
        draw(shapes(sphereN.get(), boxN.get(), coneN.get(), sheetN.get()));
    ASSERT_EQ(perCorner.size(), perPixel.size());
    size_t drawn = 0, differ = 0;
    int most = 0;
    for (size_t i = 0; i + 2 < perPixel.size(); i += 3) {
        bool lit = false, changed = false;
        for (int k = 0; k < 3; ++k) {
            lit = lit || perPixel[i + k] > 0;
            const int d = std::abs(int(perCorner[i + k]) - int(perPixel[i + k]));
            most = std::max(most, d);
            changed = changed || d > 0;
        }
        drawn += lit;
        differ += changed;
    }
    EXPECT_GT(drawn, perPixel.size() / 3 / 10) << "the shapes fill a good part of the frame";
    // Rounding apart (the per-pixel build normalises an interpolated normal), the same picture.
    EXPECT_LE(most, 1);
    EXPECT_LT(differ, drawn / 200 + 1);
}

TEST_F(FlatLitWindowTest, TheWorldsFragmentsCountOnlyWhatPassesTheDepthTest) {
    // Before anything is asked for, nothing is counted.
    EXPECT_LT(renderer->worldFragmentsPerPixel(), 0.0);
    renderer->countFragments();
    const auto boxMesh = engine::makeProceduralMesh("box");
    const engine::Mesh* box = boxMesh.get();
    // A slab filling the view, and a box over half of it: front to back, each pixel is shaded
    // once (back to front, half of them would be shaded twice).
    const std::vector<Shape> shapes = {
        {box, {0.0f, -0.5f, 0.0f}, {0, 0, 0}, {60.0f, 1.0f, 60.0f}, nullptr},
        {box, {-15.0f, 1.0f, 0.0f}, {0, 0, 0}, {30.0f, 1.0f, 60.0f}, nullptr},
    };
    for (int frame = 0; frame < 6; ++frame)
        draw(shapes);
    const double perPixel = renderer->worldFragmentsPerPixel();
    EXPECT_GT(perPixel, 0.95);
    EXPECT_LT(perPixel, 1.1);
}

}  // namespace
