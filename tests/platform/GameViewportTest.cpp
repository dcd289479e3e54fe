#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/GameViewport.h"

namespace {

using engine::Vec2;
using platform::GameViewport;

TEST(GameViewport, TheLargestCentredPortraitRectangleOfWholePixels) {
    struct Case {
        Vec2 drawable;
        int x, y, width, height;
    };
    const Case cases[] = {
        {{540, 960}, 0, 0, 540, 960},       // the game's own shape: no bars
        {{1080, 1920}, 0, 0, 1080, 1920},   // the same on a high-DPI screen
        {{1280, 720}, 437, 0, 405, 720},    // landscape: bars left and right
        {{1920, 1080}, 656, 0, 608, 1080},  // 607.5 rounds up, the rest split evenly
        {{600, 1400}, 0, 166, 600, 1067},   // taller than the game: bars above and below
        {{800, 600}, 231, 0, 338, 600},
        {{541, 960}, 0, 0, 540, 960},  // one spare column stays on the right
        {{1, 1000}, 0, 499, 1, 2},     // a sliver still gets a game of some pixels
        {{0, 960}, 0, 0, 0, 0},        // minimised: no area, no game
        {{-5, 960}, 0, 0, 0, 0},
        {{std::numeric_limits<float>::quiet_NaN(), 960}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const GameViewport v = GameViewport::fit(c.drawable);
        EXPECT_EQ(v.x, c.x) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(v.y, c.y) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(v.width, c.width) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(v.height, c.height) << c.drawable.x << "x" << c.drawable.y;
        // Never outside the framebuffer.
        EXPECT_LE(v.x + v.width, v.drawableWidth);
        EXPECT_LE(v.y + v.height, v.drawableHeight);
        if (v.width > 2) {
            EXPECT_NEAR(static_cast<float>(v.width) / static_cast<float>(v.height), 9.0f / 16.0f,
                        0.01f);
        }
    }
}

TEST(GameViewport, PointsMapBothWaysAndClampToTheEdges) {
    const GameViewport v = GameViewport::fit({1280, 720});
    EXPECT_TRUE(v.hasBars());
    EXPECT_FALSE(GameViewport::fit({540, 960}).hasBars());
    struct Case {
        Vec2 drawable;
        bool inside;
        Vec2 game, clamped;
    };
    const Case cases[] = {
        {{640, 360}, true, {203, 360}, {203, 360}},
        {{437, 0}, true, {0, 0}, {0, 0}},  // the corners belong to the game
        {{842, 720}, true, {405, 720}, {405, 720}},
        {{436, 10}, false, {-1, 10}, {0, 10}},      // the left bar
        {{900, -30}, false, {463, -30}, {405, 0}},  // right of the game and below the window
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.contains(c.drawable), c.inside) << c.drawable.x << "," << c.drawable.y;
        EXPECT_EQ(v.toGame(c.drawable), c.game) << c.drawable.x << "," << c.drawable.y;
        EXPECT_EQ(v.toGameClamped(c.drawable), c.clamped) << c.drawable.x << "," << c.drawable.y;
        EXPECT_EQ(v.toDrawable(v.toGame(c.drawable)), c.drawable);
    }
    EXPECT_EQ(v.gameSize(), Vec2(405, 720));
    EXPECT_EQ(v.drawableSize(), Vec2(1280, 720));
}

}  // namespace
