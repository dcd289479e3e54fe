#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

// The field's lighter plants against the meshes they replaced (the faceted bush, the bent grass
// tuft), in a real window (Xvfb, Mesa's software renderer), as the level camera sees a patch
// of them.
namespace {

using engine::Color;
using engine::Vec3;
using windowtest::Picture;

constexpr Color kSky{0.0f, 0.0f, 0.0f, 1.0f};

struct PlantLookWindowTest : windowtest::GlSuite {
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no window: " << openError;
        settleAtGameSize();
    }

    // A 12 x 12 patch of plants at the field's spacing, each turned its own (seeded) way, under
    // the level camera's angle and distance; the pose of the field's drawing (the same for the
    // tuft and the bush).
    Picture patch(const engine::Mesh& plant, int drawKind) {
        engine::Scene scene;
        const game::LevelLooks& looks = game::buildLevelLooks(scene);
        engine::GameObject* cam = scene.createObject("Camera");
        cam->transform().localEulerAngles = Vec3(45.0f, 37.0f, 0.0f);
        cam->transform().localPosition = -cam->transform().forward() * 42.0f;
        auto& c = cam->addComponent<engine::Camera>();
        c.clearColor = kSky;
        c.fieldOfView = 60.0f;
        engine::Random random(5);
        const auto material =
            std::make_shared<engine::Material>(*looks.materials[static_cast<size_t>(drawKind)]);
        scene.setRenderer(renderer.get());
        scene.setScreenSize(window->drawableSize());
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                const Vec3 at(0.5f * static_cast<float>(i) - 2.75f, 0.5f,
                              0.5f * static_cast<float>(j) - 2.75f);
                const float yaw = static_cast<float>(random.range(0, 360));
                engine::GameObject* o = scene.createObject("Plant");
                o->transform().localPosition = at;
                o->transform().localEulerAngles = {0.0f, yaw, 0.0f};
                o->transform().localScale = {0.2f, 1.0f, 0.2f};
                auto& r = o->addComponent<engine::MeshRenderer>();
                r.mesh = &plant;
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

struct LookCase {
    const char* name;
    int drawKind;
    std::unique_ptr<engine::Mesh> (*before)();
    int coveredAtLeast;  // the patch is in view
    double area, outline, colour;
};

// The bush: one skin over the leaves instead of three balls; the same area to a few per cent,
// the outline moved by about a pixel round each bush (a bush is about 45 pixels here), lit round
// instead of per facet. The tuft: straight blades instead of bent ones; a blade is a pixel or
// two wide, so a pixel's move of its edge is a third of its outline.
const LookCase kLooks[] = {
    {"bush", 2, game::makeFacetedBushMesh, 2000, 0.08, 0.15, 0.2},
    {"grass", 0, game::makeBentGrassMesh, 1000, 0.05, 0.4, 0.1},
};

TEST_F(PlantLookWindowTest, TheLighterPlantsCoverNearlyTheSamePixelsInNearlyTheSameColours) {
    for (const LookCase& look : kLooks) {
        SCOPED_TRACE(look.name);
        const auto lighter = game::makePlantMesh(look.drawKind);
        const auto earlier = look.before();
        // The renderer keeps uploaded meshes by id.
        lighter->id = engine::Mesh::newId();
        earlier->id = engine::Mesh::newId();
        const Picture now = patch(*lighter, look.drawKind);
        const Picture before = patch(*earlier, look.drawKind);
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
            const std::string stem = std::string(dir) + "/" + look.name;
            EXPECT_TRUE(platform::writePng(stem + "-before.png", before.width, before.height,
                                           before.rgb, err));
            EXPECT_TRUE(platform::writePng(stem + "-now.png", now.width, now.height, now.rgb, err));
        }
        ASSERT_GT(coveredBefore, look.coveredAtLeast);
        EXPECT_NEAR(coveredNow, coveredBefore, coveredBefore * look.area);
        EXPECT_LE(disagree, coveredBefore * look.outline) << coveredBefore << " vs " << coveredNow;
        EXPECT_LT(colourGap / coveredBefore, look.colour) << "mean gap over r, g and b";
        std::printf("%s: covered %d -> %d, outline %.3f, colour %.3f\n", look.name, coveredBefore,
                    coveredNow, static_cast<double>(disagree) / coveredBefore,
                    colourGap / coveredBefore);
    }
}

// The field's plant sizes come from the meshes' bounds and take part in the rules.
TEST(PlantLook, TheLighterTuftHasTheBentTuftsBounds) {
    const auto lighter = game::makePlantMesh(0);
    const auto bent = game::makeBentGrassMesh();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(lighter->localBounds.size[axis], bent->localBounds.size[axis]) << axis;
        EXPECT_FLOAT_EQ(lighter->localBounds.center[axis], bent->localBounds.center[axis]) << axis;
    }
}

}  // namespace
