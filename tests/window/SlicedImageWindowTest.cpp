#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlSuite.h"
#include "RenderCheckProbes.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/GlRenderer.h"
#include "platform/Window.h"

// Nine-sliced images drawn in a real window (under Xvfb with Mesa's software renderer).
namespace {

using engine::Color;
using engine::Vec2;
using windowtest::Picture;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1}, kBlue{0, 0, 1, 1};

// 48 x 48 in nine parts of 16: red corners, green top and bottom edges, yellow left and right
// edges, a blue middle.
engine::Sprite regions() {
    engine::Sprite s;
    s.path = "test/regions";
    s.width = s.height = 48;
    s.id = 9001;
    auto part = [](int v) { return v < 16 ? 0 : v < 32 ? 1 : 2; };
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const bool edgeX = part(x) != 1, edgeY = part(y) != 1;
            const Color c = edgeX && edgeY ? kRed : edgeY ? kGreen : edgeX ? kYellow : kBlue;
            s.pixels.insert(s.pixels.end(), {static_cast<std::uint8_t>(c.r * 255),
                                             static_cast<std::uint8_t>(c.g * 255),
                                             static_cast<std::uint8_t>(c.b * 255), 255});
        }
    }
    return s;
}

struct SlicedImageWindowTest : windowtest::GlSuite {
    void SetUp() override {
        ASSERT_TRUE(window && renderer) << openError;
        scene.createObject("Canvas")->addComponent<engine::Canvas>();
    }

    engine::Image& image(Vec2 pos, Vec2 size) {
        engine::GameObject* o = scene.createObject("Sliced", scene.root().find("Canvas"));
        o->transform().localPosition = engine::Vec3(pos, 0.0f);
        auto& img = o->addComponent<engine::Image>();
        img.sprite = &sprite;
        img.size = size;
        img.slice = engine::Vec4(16.0f);
        return img;
    }

    Picture draw() {
        scene.setRenderer(renderer.get());
        scene.setScreenSize(window->drawableSize());
        scene.runFrame(1.0f / 60.0f);
        Picture p;
        p.rgb = renderer->readFrame(p.width, p.height);
        window->swap();
        return p;
    }

    // Screen pixel at offset (dx, dy) from a corner of an image's rectangle: from its bottom left
    // for positive offsets, from its top right for negative ones.
    Color at(const Picture& p, Vec2 pos, Vec2 size, float dx, float dy) {
        const Vec2 lo = engine::Canvas::canvasToScreen(pos - size * 0.5f, window->drawableSize());
        const Vec2 hi = engine::Canvas::canvasToScreen(pos + size * 0.5f, window->drawableSize());
        const float x = dx >= 0 ? lo.x + dx : hi.x + dx;
        const float y = dy >= 0 ? lo.y + dy : hi.y + dy;
        return p.at(static_cast<int>(x), static_cast<int>(y));
    }

    engine::Scene scene;
    const engine::Sprite sprite = regions();
};

void expectColor(Color got, Color want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 0.05f) << where;
    EXPECT_NEAR(got.g, want.g, 0.05f) << where;
    EXPECT_NEAR(got.b, want.b, 0.05f) << where;
}

// At 540 x 960 a canvas unit is 0.75 pixels, so a 16 pixel corner covers 12 pixels on screen
// at any size of the image; a sprite stretched whole would give a wide image corners of 100.
TEST_F(SlicedImageWindowTest, CornersKeepTheirSizeAndEachOneDrawsOnce) {
    ASSERT_EQ(window->drawableSize(), Vec2(540, 960));
    const Vec2 wide{0, 300}, wideSize{400, 200};
    const Vec2 tall{-200, -250}, tallSize{100, 400};
    // Narrower than its borders: all of them shrink alike, to 8 units (6 pixels).
    const Vec2 thin{200, -250}, thinSize{16, 300};
    image(wide, wideSize);
    image(tall, tallSize);
    image(thin, thinSize);
    const Picture p = draw();

    expectColor(at(p, wide, wideSize, 5, 5), kRed, "wide: bottom-left corner");
    expectColor(at(p, wide, wideSize, -5, -5), kRed, "wide: top-right corner");
    expectColor(at(p, wide, wideSize, 20, 5), kGreen, "wide: bottom edge just past the corner");
    expectColor(at(p, wide, wideSize, 5, 75), kYellow, "wide: left edge");
    expectColor(at(p, wide, wideSize, 150, 75), kBlue, "wide: middle");
    expectColor(at(p, tall, tallSize, 5, 20), kYellow, "tall: left edge just above the corner");
    expectColor(at(p, tall, tallSize, -5, 5), kRed, "tall: bottom-right corner");
    expectColor(at(p, tall, tallSize, -20, -5), kGreen, "tall: top edge");
    expectColor(at(p, thin, thinSize, 3, 3), kRed, "thin: bottom-left corner");
    // Just past its corner the edge still blends a little of the corner's last row in; a
    // corner kept at 12 pixels would be plain red here.
    EXPECT_GT(at(p, thin, thinSize, 3, 9).g, 0.6f) << "thin: the corner ends at 6 pixels";
    expectColor(at(p, thin, thinSize, 3, 30), kYellow, "thin: left edge");
    expectColor(at(p, thin, thinSize, -3, -3), kRed, "thin: top-right corner");

    // Nine pieces each; images of one sprite one after another share a draw.
    EXPECT_EQ(renderer->stats().uiItems, 3);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

// Without borders the sprite stretches whole, as before: its corner covers a third of it.
TEST_F(SlicedImageWindowTest, WithoutBordersTheSpriteStretchesWhole) {
    const Vec2 pos{0, 0}, size{300, 300};
    image(pos, size).slice = engine::Vec4(0.0f);
    const Picture p = draw();
    expectColor(at(p, pos, size, 60, 60), kRed, "a third of the way in");
    expectColor(at(p, pos, size, 112, 112), kBlue, "middle");
}

}  // namespace
