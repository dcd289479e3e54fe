#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "GlSuite.h"
#include "RenderCheckProbes.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "platform/GlRenderer.h"

// The 2D layer drawn in runs of quads that share a texture, in a real window (Xvfb, Mesa's
// software renderer): fewer draws, the same picture.
namespace {

using engine::Color;
using engine::Vec2;
using windowtest::Picture;

// One colour; as wide as given (a picture wider than a page keeps a texture of its own).
engine::Sprite plain(std::uint64_t id, Color c, int width = 4) {
    engine::Sprite s;
    s.path = "test/plain" + std::to_string(id);
    s.width = width;
    s.height = 4;
    s.id = id;
    for (int i = 0; i < 4 * width; ++i)
        s.pixels.insert(s.pixels.end(), {static_cast<std::uint8_t>(c.r * 255),
                                         static_cast<std::uint8_t>(c.g * 255),
                                         static_cast<std::uint8_t>(c.b * 255), 255});
    return s;
}

struct UiBatchWindowTest : windowtest::GlSuite {
    void SetUp() override {
        ASSERT_TRUE(window && renderer) << openError;
        settleAtGameSize();
        scene.createObject("Canvas")->addComponent<engine::Canvas>();
    }

    void rect(Vec2 pos, Vec2 size, Color color, const engine::Sprite* sprite = nullptr) {
        engine::GameObject* o = scene.createObject("Rect", scene.root().find("Canvas"));
        o->transform().localPosition = engine::Vec3(pos, 0.0f);
        auto& img = o->addComponent<engine::Image>();
        img.sprite = sprite;
        img.color = color;
        img.size = size;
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

    Color at(const Picture& p, Vec2 canvas) {
        const Vec2 s = engine::Canvas::canvasToScreen(canvas, window->drawableSize());
        return p.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::Scene scene;
};

// Three see-through squares of one texture in a single draw still blend one over the other in
// the order they were written: red, then half blue, then half green on top.
TEST_F(UiBatchWindowTest, QuadsOfOneTextureShareADrawAndBlendInTheirOrder) {
    rect({0, 0}, {300, 300}, {1, 0, 0, 1});
    rect({0, 0}, {200, 200}, {0, 0, 1, 0.5f});
    rect({50, 50}, {200, 200}, {0, 1, 0, 0.5f});
    const Picture p = draw();
    EXPECT_EQ(renderer->stats().uiItems, 3);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    const Color all = at(p, {20, 20});
    EXPECT_NEAR(all.r, 0.25f, 0.02f);
    EXPECT_NEAR(all.g, 0.5f, 0.02f);
    EXPECT_NEAR(all.b, 0.25f, 0.02f);
    const Color redBlue = at(p, {-60, -60});
    EXPECT_NEAR(redBlue.r, 0.5f, 0.02f);
    EXPECT_NEAR(redBlue.g, 0.0f, 0.02f);
    EXPECT_NEAR(redBlue.b, 0.5f, 0.02f);
    const Color red = at(p, {-130, 130});
    EXPECT_NEAR(red.r, 1.0f, 0.02f);
    EXPECT_NEAR(red.b, 0.0f, 0.02f);
}

// A run ends where the texture changes (here to a picture too big for the shared pages), and a
// texture seen again later starts a new run, so that what lies between stays under what comes
// after it.
TEST_F(UiBatchWindowTest, ATextureChangeBreaksTheRunAndKeepsTheOrder) {
    const engine::Sprite yellow = plain(9101, {1, 1, 0, 1}, platform::TexturePages::kPageSize);
    rect({0, 0}, {300, 300}, {0, 0, 1, 1});
    rect({0, 0}, {200, 200}, {1, 1, 1, 1}, &yellow);
    rect({0, 0}, {100, 100}, {1, 0, 0, 1});
    const Picture p = draw();
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    const Color middle = at(p, {0, 0}), ring = at(p, {75, 0}), rim = at(p, {130, 0});
    EXPECT_GT(middle.r, 0.95f);
    EXPECT_LT(middle.g, 0.05f);
    EXPECT_GT(ring.g, 0.95f);
    EXPECT_GT(ring.r, 0.95f);
    EXPECT_GT(rim.b, 0.95f);
    EXPECT_LT(rim.r, 0.05f);
}

// Rows of a list (a plate, then its text on top) draw as one run per texture: a plate may join
// the plates before it, as nothing drawn since overlaps it.
TEST_F(UiBatchWindowTest, RowsThatDoNotOverlapShareARunPerTexture) {
    const engine::Sprite yellow = plain(9102, {1, 1, 0, 1}, platform::TexturePages::kPageSize);
    for (int row = 0; row < 4; ++row) {
        const float y = 300.0f - 150.0f * static_cast<float>(row);
        rect({0, y}, {400, 100}, {0, 0, 1, 1});
        rect({0, y}, {200, 50}, {1, 1, 1, 1}, &yellow);
    }
    const Picture p = draw();
    EXPECT_EQ(renderer->stats().uiItems, 8);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    for (int row = 0; row < 4; ++row) {
        const float y = 300.0f - 150.0f * static_cast<float>(row);
        const Color top = at(p, {0, y}), plate = at(p, {150, y});
        EXPECT_GT(top.r, 0.95f) << "row " << row << ": the yellow stays on top";
        EXPECT_LT(top.b, 0.05f) << "row " << row;
        EXPECT_GT(plate.b, 0.95f) << "row " << row;
    }
}

// Pixels of their own in every texel, so that filtering shows.
engine::Sprite noisy(std::uint64_t id, int w, int h) {
    engine::Sprite s;
    s.path = "test/noisy" + std::to_string(id);
    s.width = w;
    s.height = h;
    s.id = id;
    std::mt19937 rng(static_cast<unsigned>(id));
    for (int i = 0; i < w * h; ++i)
        s.pixels.insert(s.pixels.end(), {static_cast<std::uint8_t>(rng()),
                                         static_cast<std::uint8_t>(rng()),
                                         static_cast<std::uint8_t>(rng()), 255});
    return s;
}

// What a texture of the sprite's own, filtered linearly and clamped at its edges, gives at
// (u, v), v from the bottom.
Color sampled(const engine::Sprite& s, float u, float v) {
    const float x = u * s.width - 0.5f, y = (1.0f - v) * s.height - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto texel = [&](int tx, int ty, int c) {
        tx = std::clamp(tx, 0, s.width - 1);
        ty = std::clamp(ty, 0, s.height - 1);
        return s.pixels[(static_cast<size_t>(ty) * s.width + tx) * 4 + c] / 255.0f;
    };
    float rgb[3];
    for (int c = 0; c < 3; ++c)
        rgb[c] = (texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx) * (1 - fy) +
                 (texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx) * fy;
    return {rgb[0], rgb[1], rgb[2], 1};
}

// Small pictures of different sprites, a plain rectangle and a cropped bar between them: one
// draw from a shared page, and each picture shows every pixel as a texture of its own did
// (edges clamped, no neighbour's pixels bleeding in).
TEST_F(UiBatchWindowTest, DifferentSmallPicturesDrawInOneCallAndLookAsOnTexturesOfTheirOwn) {
    ASSERT_EQ(window->drawableSize(), Vec2(540, 960));
    const engine::Sprite a = noisy(9201, 4, 4), b = noisy(9202, 5, 3), c = noisy(9203, 2, 7);
    // 160 canvas units are 120 pixels, from whole pixels.
    const struct {
        const engine::Sprite* sprite;
        Vec2 pos;
    } shown[] = {{&a, {-200, 300}}, {&b, {0, 300}}, {&c, {200, 300}}, {&b, {-200, -100}}};
    for (const auto& item : shown)
        rect(item.pos, {160, 160}, {1, 1, 1, 1}, item.sprite);
    rect({200, -100}, {160, 160}, {0, 1, 0, 1});
    engine::GameObject* o = scene.createObject("Bar", scene.root().find("Canvas"));
    o->transform().localPosition = engine::Vec3(0, -400, 0);
    auto& bar = o->addComponent<engine::Bar>();
    bar.size = {400, 40};
    bar.backgroundColor = {0, 0, 0, 0};
    bar.fillSprite = &a;
    bar.fillColor = {1, 1, 1, 1};
    bar.setFill(0.5f);
    const Picture p = draw();
    EXPECT_EQ(renderer->stats().uiItems, 7);
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    int checked = 0;
    float worst = 0.0f;
    auto compare = [&](const engine::Sprite& s, Vec2 pos, Vec2 size, float uMax) {
        const Vec2 lo = engine::Canvas::canvasToScreen(pos - size * 0.5f, window->drawableSize());
        const Vec2 hi = engine::Canvas::canvasToScreen(pos + size * 0.5f, window->drawableSize());
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                const float u = (x + 0.5f - lo.x) / (hi.x - lo.x) * uMax;
                const float v = (y + 0.5f - lo.y) / (hi.y - lo.y);
                const Color want = sampled(s, u, v), got = p.at(x, y);
                worst = std::max({worst, std::abs(want.r - got.r), std::abs(want.g - got.g),
                                  std::abs(want.b - got.b)});
                ++checked;
            }
    };
    for (const auto& item : shown)
        compare(*item.sprite, item.pos, {160, 160}, 1.0f);
    compare(a, {-100, -400}, {200, 40}, 0.5f);  // the bar's fill shows the left half, uncut
    EXPECT_EQ(checked, 4 * 120 * 120 + 150 * 30);
    EXPECT_LE(worst, 2.0f / 255.0f) << "a pixel off by more than rounding";
    const Color plainRect = at(p, {200, -100});
    EXPECT_EQ(plainRect.r, 0.0f);
    EXPECT_EQ(plainRect.g, 1.0f);
}

// A scroll list's box cuts its pictures at the whole pixels a scissor box kept, and the list
// draws in the same call as what lies round it.
TEST_F(UiBatchWindowTest, AScrollListIsCutAtItsBoxWithoutBreakingTheRun) {
    ASSERT_EQ(window->drawableSize(), Vec2(540, 960));
    const engine::Sprite red = plain(9301, {1, 0, 0, 1});
    rect({0, 0}, {600, 600}, {0, 0, 1, 1});
    engine::GameObject* list = scene.createObject("List", scene.root().find("Canvas"));
    // 201 units are 150.75 pixels: the box reaches out to whole pixels, 194 to 345.
    list->addComponent<engine::ScrollView>().viewportSize = {201, 201};
    engine::GameObject* row = scene.createObject("Row", list);
    auto& img = row->addComponent<engine::Image>();
    img.sprite = &red;
    img.size = {500, 500};
    rect({0, 250}, {100, 100}, {1, 1, 1, 1}, &red);  // after the list, above it
    const Picture p = draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    for (int y : {410, 480, 550}) {
        EXPECT_LT(p.at(193, y).r, 0.05f) << y;
        EXPECT_GT(p.at(194, y).r, 0.95f) << y;
        EXPECT_GT(p.at(345, y).r, 0.95f) << y;
        EXPECT_LT(p.at(346, y).r, 0.05f) << y;
        EXPECT_GT(p.at(346, y).b, 0.95f) << y;
    }
    for (int x : {200, 270, 340}) {
        EXPECT_LT(p.at(x, 403).r, 0.05f) << x;
        EXPECT_GT(p.at(x, 404).r, 0.95f) << x;
        EXPECT_GT(p.at(x, 555).r, 0.95f) << x;
        EXPECT_LT(p.at(x, 556).r, 0.05f) << x;
    }
    const Color top = at(p, {0, 250});
    EXPECT_GT(top.r, 0.95f) << "the picture after the list is not cut";
    EXPECT_LT(top.b, 0.05f);
}

}  // namespace
