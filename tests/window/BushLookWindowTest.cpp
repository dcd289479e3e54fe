#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "GlSuite.h"
#include "RenderCheckProbes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/scene/LevelTemplates.h"
#include "platform/Screenshot.h"

// The field's lighter bush against the faceted bush it replaced, in a real window (Xvfb, Mesa's
// software renderer), as the level camera sees a patch of them.
namespace {

using engine::Color;
using engine::Vec3;
using windowtest::Picture;

constexpr Color kSky{0.0f, 0.0f, 0.0f, 1.0f};

struct BushLookWindowTest : windowtest::GlSuite {
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no window: " << openError;
        settleAtGameSize();
    }

    // A 12 x 12 patch of bushes at the field's spacing, each turned its own (seeded) way, under
    // the level camera's angle and distance; the bush pose of the field's drawing.
    Picture patch(const engine::Mesh& bush) {
        engine::Scene scene;
        const game::LevelLooks& looks = game::buildLevelLooks(scene);
        engine::GameObject* cam = scene.createObject("Camera");
        cam->transform().localEulerAngles = Vec3(45.0f, 37.0f, 0.0f);
        cam->transform().localPosition = -cam->transform().forward() * 42.0f;
        auto& c = cam->addComponent<engine::Camera>();
        c.clearColor = kSky;
        c.fieldOfView = 60.0f;
        engine::Random random(5);
        const auto material = std::make_shared<engine::Material>(*looks.materials[2]);
        scene.setRenderer(renderer.get());
        scene.setScreenSize(window->drawableSize());
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                const Vec3 at(0.5f * static_cast<float>(i) - 2.75f, 0.5f,
                              0.5f * static_cast<float>(j) - 2.75f);
                const float yaw = static_cast<float>(random.range(0, 360));
                engine::GameObject* o = scene.createObject("Bush");
                o->transform().localPosition = at;
                o->transform().localEulerAngles = {0.0f, yaw, 0.0f};
                o->transform().localScale = {0.2f, 1.0f, 0.2f};
                auto& r = o->addComponent<engine::MeshRenderer>();
                r.mesh = &bush;
                r.material = material;
            }
        }
        scene.runFrame(1.0f / 60.0f);
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        return p;
    }
};

bool covered(Color c) {
    return c.r + c.g + c.b > 0.02f;
}

TEST_F(BushLookWindowTest, TheLighterBushCoversNearlyTheSamePixelsInNearlyTheSameColours) {
    const auto lighter = game::makePlantMesh(2);
    const auto faceted = game::makeFacetedBushMesh();
    // The renderer keeps uploaded meshes by id.
    lighter->id = engine::Mesh::newId();
    faceted->id = engine::Mesh::newId();
    const Picture now = patch(*lighter);
    const Picture before = patch(*faceted);
    ASSERT_EQ(now.width, before.width);
    int coveredBefore = 0, coveredNow = 0, disagree = 0;
    double colourGap = 0.0;
    for (int y = 0; y < now.height; ++y) {
        for (int x = 0; x < now.width; ++x) {
            const Color a = before.at(x, y), b = now.at(x, y);
            coveredBefore += covered(a);
            coveredNow += covered(b);
            disagree += covered(a) != covered(b);
            if (covered(a) && covered(b))
                colourGap += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    }
    if (const char* dir = std::getenv("DEVOUR_SHOT_DIR")) {
        std::string err;
        EXPECT_TRUE(platform::writePng(std::string(dir) + "/bush-before.png", before.width,
                                       before.height, before.rgb, err));
        EXPECT_TRUE(platform::writePng(std::string(dir) + "/bush-now.png", now.width, now.height,
                                       now.rgb, err));
    }
    ASSERT_GT(coveredBefore, 2000) << "the patch is in view";
    // One skin over the leaves instead of three balls: the same area to a few per cent, and
    // the outline moved by about a pixel round each bush (a bush is about 45 pixels here).
    EXPECT_NEAR(coveredNow, coveredBefore, coveredBefore * 0.08);
    EXPECT_LE(disagree, coveredBefore * 0.15) << coveredBefore << " vs " << coveredNow;
    // Lit round instead of per facet: the shading moves a little, the colours stay.
    EXPECT_LT(colourGap / coveredBefore, 0.2) << "mean gap over r, g and b";
}

}  // namespace
