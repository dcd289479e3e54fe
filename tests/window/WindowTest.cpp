#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RenderCheckProbes.h"
#include "app/RenderCheckScene.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/screens/TextColor.h"
#include "platform/Font.h"
#include "platform/GlRenderer.h"
#include "platform/InputMapper.h"
#include "platform/TextCache.h"
#include "platform/Window.h"

namespace {

using windowtest::Picture;

// One real window for the suite (under Xvfb with Mesa's software renderer).
struct WindowTest : ::testing::Test {
    static inline std::unique_ptr<platform::Font> font;
    static inline std::unique_ptr<platform::Window> window;
    static inline std::unique_ptr<platform::GlRenderer> renderer;

    static void SetUpTestSuite() {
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
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
        font.reset();
        TTF_Quit();
        SDL_Quit();
    }

    void SetUp() override {
        ASSERT_TRUE(renderer);
        window->setSize(540, 960);
        settle();
    }

    // Lets the X server apply a resize before the size is read.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_Delay(5);
        }
    }

    Picture frame(engine::Scene& scene, int frames = 3) {
        scene.setRenderer(renderer.get());
        for (int i = 0; i < frames; ++i) {
            scene.setScreenSize(window->drawableSize());
            scene.runFrame(1.0f / 60.0f);
            if (i + 1 < frames) window->swap();
        }
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        return p;
    }
};

TEST_F(WindowTest, TheRenderCheckSceneIsDrawnWhereItsPartsAre) {
    engine::Scene scene;
    const auto refs = app::buildRenderCheckScene(scene);
    const Picture pic = frame(scene);
    EXPECT_EQ(pic.width, 540);
    EXPECT_EQ(pic.height, 960);
    windowtest::expectRenderCheckPicture(pic, scene, refs);
    // One instanced draw for the whole direct-drawn field (plus one per other box group).
    EXPECT_EQ(renderer->stats().instances, app::kRenderCheckInstances + 6);
    EXPECT_EQ(renderer->stats().transparent, 1);
    EXPECT_EQ(renderer->stats().labels, 2);
}

TEST_F(WindowTest, AResizeKeepsTheCanvasInsideAndCentred) {
    window->setSize(800, 600);
    settle();
    ASSERT_EQ(window->drawableSize(), engine::Vec2(800.0f, 600.0f));
    engine::Scene scene;
    const auto refs = app::buildRenderCheckScene(scene);
    const Picture pic = frame(scene);
    ASSERT_EQ(pic.width, 800);
    windowtest::expectRenderCheckPicture(pic, scene, refs);
    // The canvas is 337 pixels wide here, centred: left of it the top panel must not show.
    const float half = 720.0f * engine::Canvas::scaleFor({800.0f, 600.0f}) * 0.5f;
    const engine::Color outside = pic.at(static_cast<int>(400 - half - 20), 590);
    const engine::Color inside = pic.at(static_cast<int>(400 - half + 20), 590);
    EXPECT_FALSE(outside.r < 0.3f && outside.g < 0.3f && outside.b > outside.r)
        << "the panel spills out of the canvas";
    EXPECT_TRUE(inside.r < 0.3f && inside.g < 0.3f) << "the panel is missing at the canvas edge";
}

TEST_F(WindowTest, ReadPixelMatchesTheFrameBeforeTheSwap) {
    engine::Scene scene;
    app::buildRenderCheckScene(scene);
    scene.setRenderer(renderer.get());
    scene.setScreenSize(window->drawableSize());
    scene.runFrame(1.0f / 60.0f);
    Picture p;
    p.rgb = renderer->readFrame(p.width, p.height);
    for (auto [x, y] : {std::pair{10, 10}, std::pair{270, 480}, std::pair{500, 900}}) {
        const auto c = renderer->readPixel(x, y);
        ASSERT_TRUE(c);
        EXPECT_NEAR(c->r, p.at(x, y).r, 1e-3);
        EXPECT_NEAR(c->g, p.at(x, y).g, 1e-3);
        EXPECT_NEAR(c->b, p.at(x, y).b, 1e-3);
    }
    EXPECT_FALSE(renderer->readPixel(-1, 0));
    EXPECT_FALSE(renderer->readPixel(540, 0));
    window->swap();
}

// The colour probe reads the drawn frame at the press, before the frame is shown.
TEST_F(WindowTest, TheColourProbeReadsThePixelUnderThePress) {
    engine::Scene scene;
    app::buildRenderCheckScene(scene);
    auto& probe = scene.createObject("Probe")->addComponent<game::textColor>();
    scene.setRenderer(renderer.get());
    scene.setScreenSize(window->drawableSize());
    scene.input().fingerDown(0, {270.6f, 480.2f});
    scene.runFrame(1.0f / 60.0f);
    const auto c = renderer->readPixel(270, 480);
    ASSERT_TRUE(c);
    EXPECT_NEAR(probe.currentClolor.r, c->r, 1e-3);
    EXPECT_NEAR(probe.currentClolor.g, c->g, 1e-3);
    EXPECT_NEAR(probe.currentClolor.b, c->b, 1e-3);
    EXPECT_EQ(probe.currentClolor.a, 1.0f);
    window->swap();
}

TEST_F(WindowTest, AClockLabelChangingEveryFrameUploadsNoNewTexture) {
    engine::Scene scene;
    app::buildRenderCheckScene(scene);
    frame(scene, 2);
    engine::Text* clock = scene.root().find("Canvas/Clock")->getComponent<engine::Text>();
    ASSERT_NE(clock, nullptr);
    const int before = renderer->textCache()->uploads();
    for (int s = 0; s < 30; ++s) {
        clock->text = "00:" + std::to_string(10 + s);
        frame(scene, 1);
    }
    EXPECT_EQ(renderer->textCache()->uploads(), before);
}

// A click of the mouse at the button goes through the engine's hit test.
TEST_F(WindowTest, AMouseClickOnTheButtonRunsIt) {
    engine::Scene scene;
    const auto refs = app::buildRenderCheckScene(scene);
    platform::InputMapper input(scene.input());
    const engine::Vec2 size = window->drawableSize();
    input.setDrawableSize(size);
    frame(scene, 1);
    const engine::Vec2 at = engine::Canvas::canvasToScreen({0.0f, -520.0f}, size);
    SDL_Event e{};
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    e.tfinger.x = at.x / size.x;
    e.tfinger.y = 1.0f - at.y / size.y;  // SDL's origin is the top-left
    e.type = SDL_FINGERDOWN;
    input.handle(e);
    frame(scene, 1);
    e.type = SDL_FINGERUP;
    input.handle(e);
    frame(scene, 1);
    EXPECT_EQ(refs.buttonText->text, "Clicked");
}

// The program's own screenshot, written by tests/window/shot.sh.
TEST(RenderCheckPng, TheProgramsScreenshotShowsTheScene) {
    const char* file = std::getenv("DEVOUR_SHOT");
    ASSERT_NE(file, nullptr) << "run through shot.sh, which sets DEVOUR_SHOT";
    const Picture pic = Picture::loadPng(file);
    ASSERT_GT(pic.width, 0) << "cannot read " << file;
    engine::Scene scene;  // headless: only for where things are
    const auto refs = app::buildRenderCheckScene(scene);
    scene.setScreenSize({static_cast<float>(pic.width), static_cast<float>(pic.height)});
    scene.runFrame(1.0f / 60.0f);
    windowtest::expectRenderCheckPicture(pic, scene, refs);
}

}  // namespace

namespace {

// What lies outside the view is not sent to GL; what is inside still is.
TEST_F(WindowTest, ObjectsOutsideTheViewAreNotDrawn) {
    engine::Scene scene;
    const auto refs = app::buildRenderCheckScene(scene);
    auto addBox = [&](engine::Vec3 at) {
        engine::GameObject* o = scene.createObject("Extra");
        o->transform().localPosition = at;
        auto& r = o->addComponent<engine::MeshRenderer>();
        r.mesh = scene.resources().mesh("box");
        r.material = std::make_shared<engine::Material>();
        r.material->shader = scene.resources().shader("opaque");
    };
    addBox({0.0f, 9.0f, -20.0f});  // behind the camera
    addBox({300.0f, 0.0f, 5.0f});  // far to the side
    addBox({0.0f, 0.5f, 3.0f});    // in view
    frame(scene, 1);
    EXPECT_EQ(renderer->stats().culled, 2);
    EXPECT_EQ(renderer->stats().instances, app::kRenderCheckInstances + 7);
    (void)refs;
}

}  // namespace
