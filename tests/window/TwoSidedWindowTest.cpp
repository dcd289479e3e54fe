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

// A sheet kept once and drawn from both sides, in a real window (Xvfb, Mesa's software renderer).
namespace {

using engine::Color;
using engine::Vec3;
using windowtest::Picture;

// A flat square on the ground, 2 across, facing down (away from a camera above) or up.
std::unique_ptr<engine::Mesh> square(bool up, bool twoSided) {
    auto m = std::make_unique<engine::Mesh>();
    m->name = "square";
    m->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m->normals = {n, n, n, n};
    m->indices = up ? std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}
                    : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
    m->twoSided = twoSided;
    m->id = engine::Mesh::newId();
    m->recomputeBounds();
    return m;
}

struct TwoSidedWindowTest : windowtest::GlSuite {
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no window: " << openError;
        settleAtGameSize();
    }

    // The square alone under a camera looking straight down; the colour at its middle.
    Color middle(const engine::Mesh& mesh) {
        engine::Scene scene;
        engine::GameObject* cam = scene.createObject("Camera");
        cam->transform().localPosition = Vec3(0, 10, 0);
        cam->transform().localEulerAngles = Vec3(90, 0, 0);
        auto& c = cam->addComponent<engine::Camera>();
        c.clearColor = Color{0, 0, 0, 1};
        engine::GameObject* o = scene.createObject("square");
        auto& r = o->addComponent<engine::MeshRenderer>();
        r.mesh = &mesh;
        r.material = std::make_shared<engine::Material>();
        r.material->shader = scene.resources().shader("opaque");
        r.material->color = Color{0.2f, 0.8f, 0.3f, 1.0f};
        scene.setRenderer(renderer.get());
        scene.setScreenSize(window->drawableSize());
        scene.runFrame(1.0f / 60.0f);
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        const Vec3 s = c.worldToScreenPoint(Vec3(0.0f));
        return p.at(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
};

TEST_F(TwoSidedWindowTest, TheBackOfATwoSidedSheetShowsLitAsItsFront) {
    const auto facingUp = square(true, false);
    const auto facingDown = square(false, false);
    const auto twoSidedDown = square(false, true);
    const Color front = middle(*facingUp);
    const Color culled = middle(*facingDown);
    const Color back = middle(*twoSidedDown);
    EXPECT_GT(front.g, 0.1f);
    // A one-sided sheet seen from behind is not drawn.
    EXPECT_LT(culled.r + culled.g + culled.b, 0.02f);
    // Seen from behind, a two-sided sheet looks as its front would.
    EXPECT_NEAR(back.r, front.r, 1.5f / 255);
    EXPECT_NEAR(back.g, front.g, 1.5f / 255);
    EXPECT_NEAR(back.b, front.b, 1.5f / 255);
}

}  // namespace
