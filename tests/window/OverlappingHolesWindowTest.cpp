#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "RenderCheckProbes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/actors/Hole.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/match/LevelBuild.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "platform/Font.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/Window.h"

// Two overlapping holes in a real window: the smaller lies whole on the bigger, so both rims
// read instead of one black blob. DEVOUR_SHOT_DIR=<dir> keeps the picture as holes-overlap.png.
namespace {

using windowtest::Picture;

float luma(const engine::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// A real window and renderer around one test's scene.
class OverlappingHoles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        std::string error;
        const auto file = platform::Font::find();
        ASSERT_TRUE(file);
        font = platform::Font::open(*file, error);
        ASSERT_TRUE(font) << error;
        platform::Window::Config config;
        config.vsync = false;
        window = platform::Window::open(config, error);
        ASSERT_TRUE(window) << error;
        renderer = platform::GlRenderer::create(font.get(), error);
        ASSERT_TRUE(renderer) << error;
        engine::KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        game::GameData::getInstance().initData();
        game::Tools::getInstance().setSeed(7);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        font.reset();
        TTF_Quit();
        SDL_Quit();
    }
    // Draws the scene's frame at the game's own size; the third frame is read.
    void drawFrames(engine::Scene& scene) {
        scene.setRenderer(renderer.get());
        window->setSize(540, 960);
        for (int n = 0; n < 3; ++n) {
            scene.setScreenSize(window->drawableSize());
            scene.runFrame(0.0f);
            if (n < 2) window->swap();
        }
    }

    std::unique_ptr<platform::Font> font;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlRenderer> renderer;
};

TEST_F(OverlappingHoles, BothRimsStayReadable) {
    {
        engine::Scene scene;
        game::GameSceneRefs refs = game::buildGameScene(scene);
        game::Logic& logic = *refs.logic;
        game::GameData::getInstance().setSelectMode(1);
        logic.init();
        for (int n = 0; n < 3000 && !logic.isUpdateEnable(); ++n)
            scene.runFrame(1.0f / 60.0f);
        ASSERT_TRUE(logic.isUpdateEnable());
        // Clear the view: the city out of sight, the holes still, the other bots far away.
        for (int i = 0; i < logic.getMapGridL(); ++i)
            for (int j = 0; j < logic.getMapGridW(); ++j)
                for (game::Build* b : logic.staticCell(i, j))
                    b->gameObject().setActive(false);
        for (game::Build* b : logic.runBuilds())
            b->gameObject().setActive(false);
        auto holes = logic.getHoles();
        for (size_t i = 1; i < holes.size(); ++i)
            holes[i]->transform().localPosition = {200.0f, 0.01f, 200.0f};
        game::Hole& big = *holes[0];
        game::Hole& small = *holes[1];
        big.setLevel(8);    // scale 10, reach 5
        small.setLevel(4);  // scale 6, reach 3
        for (int n = 0; n < 14; ++n)
            scene.runFrame(0.0f);
        const engine::Vec3 at = big.transform().localPosition;
        small.transform().localPosition = at + engine::Vec3(4.2f, 0.0f, 1.0f);
        drawFrames(scene);
        ASSERT_TRUE(small.isActive()) << "placed to overlap, not to be swallowed";
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        if (const char* dir = std::getenv("DEVOUR_SHOT_DIR")) {
            std::string err;
            EXPECT_TRUE(platform::writePng(std::string(dir) + "/holes-overlap.png", p.width,
                                           p.height, p.rgb, err))
                << err;
        }

        // Around each rim's middle line: the skin's colour, never the other hole's dark pit.
        const engine::Camera& cam = *scene.mainCamera();
        auto rimSamples = [&](game::Hole& h, game::Hole* over) {
            const float s = h.show->transform().localScale.x;
            const engine::Vec3 c = h.show->transform().worldPosition();
            int dark = 0, n = 0;
            for (int k = 0; k < 36; ++k) {
                const float a = static_cast<float>(k) * 10.0f * engine::kDeg2Rad;
                const engine::Vec3 q = c + 0.54f * s * engine::Vec3(std::sin(a), 0.0f, std::cos(a));
                if (over) {
                    // Where the smaller hole lies on this rim, that one's look is on top.
                    const engine::Vec3 oc = over->show->transform().worldPosition();
                    const float os = over->show->transform().localScale.x;
                    if (std::hypot(q.x - oc.x, q.z - oc.z) < game::Hole::kOuterRadius * os + 0.3f)
                        continue;
                }
                const engine::Vec3 px = cam.worldToScreenPoint(q);
                ++n;
                if (luma(p.at(static_cast<int>(px.x), static_cast<int>(px.y))) < 0.2f) ++dark;
            }
            EXPECT_GT(n, 12);
            return dark;
        };
        EXPECT_EQ(rimSamples(small, nullptr), 0) << "the smaller rim is whole, over the pit";
        EXPECT_EQ(rimSamples(big, &small), 0) << "the bigger rim shows wherever it is uncovered";
        // The small hole's pit still shows where it lies over the bigger one.
        const engine::Vec3 smallPit =
            cam.worldToScreenPoint(small.show->transform().worldPosition());
        EXPECT_LT(luma(p.at(static_cast<int>(smallPit.x), static_cast<int>(smallPit.y))), 0.2f);
    }
}

// The end of an ordinary level: a few plants left out of sight, the arrow at the hero points
// at the nearest. DEVOUR_SHOT_DIR keeps the picture as level-end.png.
TEST_F(OverlappingHoles, TheLastPlantsArrowIsDrawnAtTheHero) {
    {
        engine::Scene scene;
        game::GameSceneRefs refs = game::buildGameScene(scene);
        game::Logic& logic = *refs.logic;
        game::GameData::getInstance().setSelectMode(3);
        game::GameData::getInstance().setSelectLevel(2);
        logic.init();
        for (int n = 0; n < 3000 && !logic.isUpdateEnable(); ++n)
            scene.runFrame(1.0f / 60.0f);
        ASSERT_TRUE(logic.isUpdateEnable());
        // Every plant gone but a handful in the near corner of the field, behind the camera:
        // none on screen, so the arrow shows.
        int kept = 0;
        for (int i = 0; i < logic.getMapGridL(); ++i) {
            for (int j = 0; j < logic.getMapGridW(); ++j) {
                for (game::LevelBuild* plant : logic.levelCell(i, j)) {
                    if (kept < 12)
                        ++kept;
                    else
                        logic.fellPlant(*plant);
                }
            }
        }
        drawFrames(scene);
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        if (const char* dir = std::getenv("DEVOUR_SHOT_DIR")) {
            std::string err;
            EXPECT_TRUE(platform::writePng(std::string(dir) + "/level-end.png", p.width, p.height,
                                           p.rgb, err))
                << err;
        }
        const game::Hole& hero = *logic.getHoles().front();
        ASSERT_NE(hero.getPlantGuide(), nullptr);
        EXPECT_TRUE(hero.getPlantGuide()->activeInHierarchy());
        // The arrow's middle is drawn in its own yellow on screen.
        const engine::Vec3 tip = scene.mainCamera()->worldToScreenPoint(
            hero.getPlantGuide()->transform().worldPosition());
        const engine::Color c = p.at(static_cast<int>(tip.x), static_cast<int>(tip.y));
        EXPECT_GT(c.r, 0.5f);
        EXPECT_GT(c.g, 0.4f);
        EXPECT_LT(c.b, 0.35f);
    }
}

}  // namespace
