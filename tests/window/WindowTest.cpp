#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderCheckProbes.h"
#include "app/RenderCheckScene.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/actors/Hole.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/screens/TextColor.h"
#include "platform/Font.h"
#include "platform/GameViewport.h"
#include "platform/GlRenderer.h"
#include "platform/InputMapper.h"
#include "platform/TextCache.h"
#include "platform/Window.h"

namespace {

using windowtest::Picture;

// Every pixel beside or above and below the game is the bar colour (a sample of them).
void expectBarsAround(const Picture& pic, const platform::GameViewport& view) {
    ASSERT_TRUE(view.hasBars());
    const engine::Color bar = platform::GameViewport::kBarColor;
    std::vector<std::pair<int, int>> at;
    if (view.x > 0) {
        for (int y : {0, pic.height / 2, pic.height - 1})
            for (int x : {0, view.x - 1, view.x + view.width, pic.width - 1})
                at.emplace_back(x, y);
    }
    if (view.y > 0) {
        for (int x : {0, pic.width / 2, pic.width - 1})
            for (int y : {0, view.y - 1, view.y + view.height, pic.height - 1})
                at.emplace_back(x, y);
    }
    for (auto [x, y] : at) {
        const engine::Color c = pic.at(x, y);
        EXPECT_NEAR(c.r, bar.r, 0.01f) << x << "," << y;
        EXPECT_NEAR(c.g, bar.g, 0.01f) << x << "," << y;
        EXPECT_NEAR(c.b, bar.b, 0.01f) << x << "," << y;
    }
}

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
        settle({540, 960});
    }

    // Lets the X server apply a change to the given size before anything is drawn: the size SDL
    // reports follows the request at once, the window itself only when the server's answer comes,
    // which on a loaded machine takes longer than a few frames.
    void settle(engine::Vec2 size) {
        const bool changes = !(size == sSettled);
        sSettled = size;
        const Uint32 deadline = SDL_GetTicks() + (changes ? 3000u : 0u);
        bool answered = !changes;
        while (!answered && SDL_GetTicks() < deadline) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                    e.window.data1 == static_cast<int>(size.x) &&
                    e.window.data2 == static_cast<int>(size.y))
                    answered = true;
            }
            SDL_Delay(5);
        }
        for (int i = 0; i < 20; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_Delay(5);
        }
    }
    // The window outlives each test: the size it was last settled at.
    static inline engine::Vec2 sSettled{-1.0f, -1.0f};

    // The game's rectangle in the window as it is now, given to the renderer and the scene the
    // way the program's frame loop does.
    platform::GameViewport fit(engine::Scene& scene) {
        view = platform::GameViewport::fit(window->drawableSize());
        renderer->setViewport(view);
        scene.setScreenSize(view.gameSize());
        return view;
    }

    platform::GameViewport view;

    void expectBars(const Picture& pic) const { expectBarsAround(pic, view); }

    // The mouse pressed and released at a drawable pixel (origin bottom-left), as SDL reports it.
    static void click(platform::InputMapper& input, engine::Vec2 at, engine::Vec2 drawable,
                      Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = SDL_MOUSE_TOUCHID;
        e.tfinger.x = at.x / drawable.x;
        e.tfinger.y = 1.0f - at.y / drawable.y;  // SDL's origin is the top-left
        input.handle(e);
    }

    Picture frame(engine::Scene& scene, int frames = 3) {
        scene.setRenderer(renderer.get());
        for (int i = 0; i < frames; ++i) {
            fit(scene);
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

// A wider window shows the whole game in its own shape between two bars.
TEST_F(WindowTest, AResizeKeepsTheGameInItsShapeBetweenBars) {
    window->setSize(800, 600);
    settle({800, 600});
    ASSERT_EQ(window->drawableSize(), engine::Vec2(800.0f, 600.0f));
    engine::Scene scene;
    const auto refs = app::buildRenderCheckScene(scene);
    const Picture pic = frame(scene);
    ASSERT_EQ(pic.width, 800);  // the whole window, bars and all
    ASSERT_EQ(view.width, 338);
    windowtest::expectRenderCheckPicture(pic.crop(view.x, view.y, view.width, view.height), scene,
                                         refs);
    expectBars(pic);
}

TEST_F(WindowTest, ReadPixelMatchesTheGameInTheFrameBeforeTheSwap) {
    window->setSize(1280, 720);  // letterboxed: the probe counts from the game's corner
    settle({1280, 720});
    engine::Scene scene;
    app::buildRenderCheckScene(scene);
    scene.setRenderer(renderer.get());
    fit(scene);
    scene.runFrame(1.0f / 60.0f);
    Picture p;
    p.rgb = renderer->readFrame(p.width, p.height);
    for (auto [x, y] : {std::pair{10, 10}, std::pair{200, 360}, std::pair{400, 700}}) {
        const auto c = renderer->readPixel(x, y);
        ASSERT_TRUE(c);
        const engine::Color f = p.at(view.x + x, view.y + y);
        EXPECT_NEAR(c->r, f.r, 1e-3);
        EXPECT_NEAR(c->g, f.g, 1e-3);
        EXPECT_NEAR(c->b, f.b, 1e-3);
    }
    EXPECT_FALSE(renderer->readPixel(-1, 0));
    EXPECT_FALSE(renderer->readPixel(view.width, 0));
    window->swap();
}

// The colour probe reads the drawn frame at the press, before the frame is shown.
TEST_F(WindowTest, TheColourProbeReadsThePixelUnderThePress) {
    engine::Scene scene;
    app::buildRenderCheckScene(scene);
    auto& probe = scene.createObject("Probe")->addComponent<game::textColor>();
    scene.setRenderer(renderer.get());
    fit(scene);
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

// A click of the mouse where the button shows goes through the engine's hit test, in the
// game's own shape, a landscape window and a tall one; a click on a bar presses nothing.
TEST_F(WindowTest, AMouseClickWhereTheButtonShowsRunsItInAnyWindowShape) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{600, 1400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        window->setSize(w, h);
        settle({static_cast<float>(w), static_cast<float>(h)});
        const engine::Vec2 size = window->drawableSize();
        ASSERT_EQ(size, engine::Vec2(static_cast<float>(w), static_cast<float>(h)));
        engine::Scene scene;
        const auto refs = app::buildRenderCheckScene(scene);
        const std::string before = refs.buttonText->text;
        platform::InputMapper input(scene.input());
        input.setViewport(platform::GameViewport::fit(size));
        const Picture pic = frame(scene, 1);
        const engine::Vec2 at =
            view.toDrawable(engine::Canvas::canvasToScreen({0.0f, -520.0f}, view.gameSize()));
        if (view.hasBars()) {
            expectBars(pic);
            // Beside the button, on the bar.
            const engine::Vec2 onBar =
                view.x > 0 ? engine::Vec2(view.x * 0.5f, at.y) : engine::Vec2(at.x, view.y * 0.5f);
            click(input, onBar, size, SDL_FINGERDOWN);
            frame(scene, 1);
            click(input, onBar, size, SDL_FINGERUP);
            frame(scene, 1);
            EXPECT_TRUE(scene.input().touches().empty());
            EXPECT_EQ(refs.buttonText->text, before);
        }
        // The button is drawn where the click goes: its pixel is not the bar's.
        const engine::Color shown = pic.at(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GT(shown.r + shown.g + shown.b, 0.1f);
        click(input, at, size, SDL_FINGERDOWN);
        frame(scene, 1);
        click(input, at, size, SDL_FINGERUP);
        frame(scene, 1);
        EXPECT_EQ(refs.buttonText->text, "Clicked");
    }
}

// The program's own screenshot, written by tests/window/shot.sh.
TEST(RenderCheckPng, TheProgramsScreenshotShowsTheScene) {
    const char* file = std::getenv("DEVOUR_SHOT");
    ASSERT_NE(file, nullptr) << "run through shot.sh, which sets DEVOUR_SHOT";
    const Picture pic = Picture::loadPng(file);
    ASSERT_GT(pic.width, 0) << "cannot read " << file;
    engine::Scene scene;  // headless: only for where things are
    const auto refs = app::buildRenderCheckScene(scene);
    // The game in its own shape inside the window, bars around it when the shapes differ.
    const auto view = platform::GameViewport::fit(
        {static_cast<float>(pic.width), static_cast<float>(pic.height)});
    scene.setScreenSize(view.gameSize());
    scene.runFrame(1.0f / 60.0f);
    windowtest::expectRenderCheckPicture(pic.crop(view.x, view.y, view.width, view.height), scene,
                                         refs);
    if (const char* shape = std::getenv("DEVOUR_SHOT_SIZE")) {
        EXPECT_EQ(std::to_string(pic.width) + "x" + std::to_string(pic.height), shape);
        expectBarsAround(pic, view);
    }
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

namespace {

// The real game in a match: the window changes shape under it (a resize, fullscreen and back)
// and the HUD stays drawn where it belongs and answers the pointer there.
TEST_F(WindowTest, AMatchKeepsItsHudDrawnAndMappedThroughResizesAndFullscreen) {
    engine::KeyValueStore::resetSharedInMemory();
    game::GameData::getInstance().reset();
    game::GameData::getInstance().initData();
    game::Tools::getInstance().setSeed(5);
    engine::Scene scene;
    const game::GameSceneRefs refs = game::buildGameScene(scene);
    ASSERT_TRUE(refs.logic && refs.gameUI);
    game::GameData::getInstance().setSelectMode(1);
    game::GameData::getInstance().setSelectLevel(1);
    refs.logic->init();
    fit(scene);
    for (int n = 0; n < 3000 && !refs.logic->isUpdateEnable(); ++n)
        scene.runFrame(1.0f / 60.0f);  // headless until the match plays
    ASSERT_TRUE(refs.logic->isUpdateEnable());
    const engine::GameObject* card = refs.gameUI->gameObject().find("ClassicUI/Time/Bg");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeInHierarchy());
    const engine::Vec3 c = card->transform().worldPosition();
    // A point of the card's own colour, between its edge and its icon and text.
    const engine::Vec2 onCard{c.x, c.y + 30.0f};
    const engine::Vec2 kStickAt{100.0f, -300.0f};  // HUD units, in the free lower half
    platform::InputMapper input(scene.input());

    auto colourAt = [&](const Picture& pic) {
        const engine::Vec2 p =
            view.toDrawable(engine::Canvas::canvasToScreen(onCard, view.gameSize()));
        return pic.at(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const engine::Color reference = colourAt(frame(scene, 2));

    struct Step {
        const char* what;
        std::function<void()> change;
        engine::Vec2 size;
    };
    const Step steps[] = {
        {"landscape", [&] { window->setSize(1280, 720); }, {1280, 720}},
        // The test's X server is 1280 x 1024, with no window manager.
        {"fullscreen", [&] { window->setFullscreen(true); }, {1280, 1024}},
        {"back from fullscreen", [&] { window->setFullscreen(false); }, {1280, 720}},
        {"tall", [&] { window->setSize(600, 1400); }, {600, 1400}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        settle(step.size);
        const Picture pic = frame(scene, 2);
        EXPECT_EQ(window->drawableSize(), step.size);
        EXPECT_EQ(pic.width, view.drawableWidth);
        expectBars(pic);
        const engine::Color now = colourAt(pic);
        EXPECT_NEAR(now.r, reference.r, 0.08f);
        EXPECT_NEAR(now.g, reference.g, 0.08f);
        EXPECT_NEAR(now.b, reference.b, 0.08f);

        // The stick's base appears under the finger, and a drag to the right steers right.
        input.setViewport(view);
        const engine::Vec2 from =
            view.toDrawable(engine::Canvas::canvasToScreen(kStickAt, view.gameSize()));
        click(input, from, view.drawableSize(), SDL_FINGERDOWN);
        scene.runFrame(1.0f / 60.0f);
        const engine::Vec3 base = refs.gameUI->rocker->transform().localPosition;
        EXPECT_TRUE(refs.gameUI->rocker->activeSelf());
        EXPECT_NEAR(base.x, kStickAt.x, 0.5f);
        EXPECT_NEAR(base.y, kStickAt.y, 0.5f);
        click(input, from + engine::Vec2(60.0f, 0.0f), view.drawableSize(), SDL_FINGERMOTION);
        scene.runFrame(1.0f / 60.0f);
        const engine::Vec3 dir = refs.logic->getHoles()[0]->getDir();
        EXPECT_GT(dir.x, 0.9f);
        EXPECT_NEAR(dir.z, 0.0f, 0.1f);
        click(input, from + engine::Vec2(60.0f, 0.0f), view.drawableSize(), SDL_FINGERUP);
        scene.runFrame(1.0f / 60.0f);
        window->swap();
    }
    EXPECT_FALSE(window->fullscreen());
    EXPECT_TRUE(refs.logic->isUpdateEnable());
}

}  // namespace
