#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/GlRenderer.h"
#include "platform/Window.h"

// Textured meshes drawn in a real window. They need a display, so they run only where ctest
// starts them under Xvfb (DEVOUR_WINDOW_TESTS=1); a plain run of platform_tests skips them.
namespace {

using engine::Color;
using engine::Vec3;

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A sprite painted by a function of the pixel's column and row (row 0 is the top).
engine::Sprite makeSprite(std::uint64_t id, int size, const std::function<Rgba(int, int)>& paint) {
    engine::Sprite s;
    s.path = "test/sprite-" + std::to_string(id);
    s.width = s.height = size;
    s.id = id;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba c = paint(x, y);
            s.pixels.insert(s.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return s;
}

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kYellow{255, 255, 0, 255}, kClear{0, 0, 0, 0};

struct TexturedMeshWindowTest : ::testing::Test {
    static inline std::unique_ptr<platform::Window> window;
    static inline std::unique_ptr<platform::GlRenderer> renderer;
    static inline std::string openError;

    static void SetUpTestSuite() {
        if (!std::getenv("DEVOUR_WINDOW_TESTS")) return;
        platform::Window::Config config;
        config.width = config.height = 400;
        config.vsync = false;
        window = platform::Window::open(config, openError);
        if (window) renderer = platform::GlRenderer::create(nullptr, openError);
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
        SDL_Quit();
    }

    void SetUp() override {
        if (!std::getenv("DEVOUR_WINDOW_TESTS")) GTEST_SKIP() << "needs a display";
        ASSERT_TRUE(window && renderer) << openError;
    }

    // A camera straight above the origin (+x to the right, +z up on screen) and a light that
    // adds nothing to a full ambient, so that pixels show texture times colour unchanged.
    void buildStage() {
        engine::GameObject* cam = scene.createObject("Camera");
        cam->transform().localPosition = Vec3(0.0f, 3.0f, 0.0f);
        cam->transform().localEulerAngles = Vec3(90.0f, 0.0f, 0.0f);
        camera = &cam->addComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        camera->clearColor = Color{0, 0, 0, 1};
        auto& light = scene.createObject("Light")->addComponent<engine::Light>();
        light.intensity = 0.0f;
        light.ambient = Color{1, 1, 1, 1};
    }

    std::shared_ptr<engine::Material> material(const engine::Sprite* sprite, Color color,
                                               bool seeThrough = false) {
        auto m = std::make_shared<engine::Material>();
        m->shader = scene.resources().shader(seeThrough ? "transparent" : "opaque");
        m->color = color;
        m->texture = sprite;
        return m;
    }

    engine::MeshRenderer& flat(const char* mesh, Vec3 pos, float size,
                               std::shared_ptr<engine::Material> mat) {
        engine::GameObject* o = scene.createObject(mesh);
        o->transform().localPosition = pos;
        o->transform().localScale = Vec3(size, 1.0f, size);
        auto& r = o->addComponent<engine::MeshRenderer>();
        r.mesh = scene.resources().mesh(mesh);
        r.material = std::move(mat);
        return r;
    }

    void draw(int frames = 1) {
        scene.setRenderer(renderer.get());
        for (int i = 0; i < frames; ++i) {
            scene.setScreenSize(window->drawableSize());
            scene.runFrame(1.0f / 60.0f);
            if (i + 1 < frames) window->swap();
        }
    }

    // Call after draw() and before the next swap.
    Color at(Vec3 world) {
        const Vec3 s = camera->worldToScreenPoint(world);
        const auto c = renderer->readPixel(static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_TRUE(c) << "off screen";
        return c.value_or(Color{-1, -1, -1, 1});
    }

    void TearDown() override {
        if (window) window->swap();
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
};

void expectColor(Color got, Color want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

struct HalvesCase {
    const char* name;
    bool textured;
    bool leftRight;  // else top and bottom
    Color tint;
    Color first, second;  // left then right, or top (+z) then bottom
};

// Each half of a two-colour picture shows on its own half of the mesh: the picture's left at -x,
// its top at +z, not mirrored; the material's colour multiplies it; no texture draws the colour.
TEST_F(TexturedMeshWindowTest, ATwoColourPictureShowsEachColourOnItsHalf) {
    const HalvesCase cases[] = {
        {"left and right", true, true, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}},
        {"top and bottom", true, false, {1, 1, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}},
        {"tinted", true, true, {0.5f, 1, 0.5f, 1}, {0.5f, 0, 0, 1}, {0, 0, 0.5f, 1}},
        {"untextured",
         false,
         true,
         {0.2f, 0.6f, 0.4f, 1},
         {0.2f, 0.6f, 0.4f, 1},
         {0.2f, 0.6f, 0.4f, 1}},
    };
    const engine::Sprite leftRight =
        makeSprite(101, 16, [](int x, int) { return x < 8 ? kRed : kBlue; });
    const engine::Sprite topBottom =
        makeSprite(102, 16, [](int, int y) { return y < 8 ? kGreen : kYellow; });
    buildStage();
    std::vector<engine::MeshRenderer*> quads;
    for (const auto& c : cases) {
        const engine::Sprite* sprite =
            c.textured ? (c.leftRight ? &leftRight : &topBottom) : nullptr;
        quads.push_back(&flat("quad", Vec3(0.0f), 2.0f, material(sprite, c.tint)));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const HalvesCase& c = cases[i];
        for (size_t j = 0; j < quads.size(); ++j)
            quads[j]->gameObject().setActive(i == j);
        draw();
        const Vec3 a = c.leftRight ? Vec3(-0.5f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 0.5f);
        expectColor(at(a), c.first, std::string(c.name) + ", first half");
        expectColor(at(-a), c.second, std::string(c.name) + ", second half");
        EXPECT_EQ(renderer->stats().transparent, 0) << c.name << ": opaque pictures stay opaque";
        window->swap();
    }
}

// A round picture on a square: its see-through corners show what lies behind, not a square.
TEST_F(TexturedMeshWindowTest, SeeThroughPixelsOfAPictureBlendOverWhatIsBehind) {
    const engine::Sprite round = makeSprite(201, 32, [](int x, int y) {
        const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
        return dx * dx + dy * dy < 14.0f * 14.0f ? kRed : kClear;
    });
    buildStage();
    // Below the picture, a blue floor.
    flat("quad", Vec3(0.0f, -0.01f, 0.0f), 3.0f, material(nullptr, {0, 0, 1, 1}));
    flat("quad", Vec3(0.0f), 2.0f, material(&round, {1, 1, 1, 1}));
    draw();
    expectColor(at(Vec3(0.0f)), {1, 0, 0, 1}, "centre");
    for (Vec3 corner :
         {Vec3(0.9f, 0, 0.9f), Vec3(-0.9f, 0, 0.9f), Vec3(0.9f, 0, -0.9f), Vec3(-0.9f, 0, -0.9f)})
        expectColor(at(corner), {0, 0, 1, 1}, "corner");
    EXPECT_EQ(renderer->stats().transparent, 1);
}

// Half see-through pixels mix with the floor, and the material's alpha fades them further.
TEST_F(TexturedMeshWindowTest, APicturesAlphaAndTheMaterialsAlphaMultiply) {
    const engine::Sprite half = makeSprite(301, 4, [](int, int) {
        return Rgba{255, 255, 255, 128};
    });
    buildStage();
    flat("quad", Vec3(0.0f, -0.01f, 0.0f), 3.0f, material(nullptr, {0, 0, 0, 1}));
    flat("disc", Vec3(-0.6f, 0.0f, 0.0f), 1.0f, material(&half, {1, 1, 1, 1}, true));
    flat("disc", Vec3(0.6f, 0.0f, 0.0f), 1.0f, material(&half, {1, 1, 1, 0.5f}, true));
    draw();
    expectColor(at(Vec3(-0.6f, 0, 0)), {0.5f, 0.5f, 0.5f, 1}, "picture alpha");
    expectColor(at(Vec3(0.6f, 0, 0)), {0.25f, 0.25f, 0.25f, 1}, "picture and material alpha");
}

// One upload per picture however many materials use it, and a textured material still draws
// all its objects in one instanced call.
TEST_F(TexturedMeshWindowTest, APictureIsUploadedOnceAndItsObjectsShareOneDraw) {
    const engine::Sprite picture =
        makeSprite(401, 8, [](int x, int) { return x < 4 ? kGreen : kYellow; });
    buildStage();
    draw();
    const size_t before = renderer->spriteTextures();
    window->swap();
    auto shared = material(&picture, {1, 1, 1, 1});
    flat("quad", Vec3(-0.6f, 0, 0), 0.8f, shared);
    flat("quad", Vec3(0.6f, 0, 0), 0.8f, shared);
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().instances, 2);
    window->swap();
    flat("quad", Vec3(0, 0, 0.8f), 0.5f, material(&picture, {1, 1, 1, 1}));
    draw(3);
    EXPECT_EQ(renderer->spriteTextures(), before + 1);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

}  // namespace
