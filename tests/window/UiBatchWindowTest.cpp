#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlSuite.h"
#include "RenderCheckProbes.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/GlRenderer.h"

// The 2D layer drawn in runs of quads that share a texture, in a real window (Xvfb, Mesa's
// software renderer): fewer draws, the same picture.
namespace {

using engine::Color;
using engine::Vec2;
using windowtest::Picture;

engine::Sprite plain(std::uint64_t id, Color c) {
    engine::Sprite s;
    s.path = "test/plain" + std::to_string(id);
    s.width = s.height = 4;
    s.id = id;
    for (int i = 0; i < 16; ++i)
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

// A run ends where the texture changes, and a texture seen again later starts a new run, so
// that what lies between stays under what comes after it.
TEST_F(UiBatchWindowTest, ATextureChangeBreaksTheRunAndKeepsTheOrder) {
    const engine::Sprite yellow = plain(9101, {1, 1, 0, 1});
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
    const engine::Sprite yellow = plain(9102, {1, 1, 0, 1});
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

}  // namespace
