#pragma once

#include "engine/Math.h"

namespace platform {

// Where the portrait game sits in a framebuffer of any shape: the largest 9:16 rectangle of
// whole pixels, centred; the rest is bars. Points are drawable pixels with the origin at the
// bottom-left, both in the framebuffer and in the game rectangle.
struct GameViewport {
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;
    // The bars beside or above and below the game.
    static constexpr engine::Color kBarColor{0.0f, 0.0f, 0.0f, 1.0f};

    int drawableWidth = 0, drawableHeight = 0;
    int x = 0, y = 0;  // the game's bottom-left corner in the framebuffer
    int width = 0, height = 0;

    // A framebuffer with no area gives a game with none.
    static GameViewport fit(engine::Vec2 drawable);
    // The whole framebuffer, whatever its shape (for callers that do their own fitting).
    static GameViewport whole(engine::Vec2 drawable);

    engine::Vec2 gameSize() const {
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    engine::Vec2 drawableSize() const {
        return {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
    }
    bool hasBars() const { return width < drawableWidth || height < drawableHeight; }
    // Framebuffer points inside the game or on its edge (a press on the window's top edge maps
    // to the game's top, y = height).
    bool contains(engine::Vec2 drawablePoint) const;
    // Framebuffer to game pixels; the result may lie outside the game.
    engine::Vec2 toGame(engine::Vec2 drawablePoint) const;
    // The same, held to the game's edges (a drag that leaves the game).
    engine::Vec2 toGameClamped(engine::Vec2 drawablePoint) const;
    engine::Vec2 toDrawable(engine::Vec2 gamePoint) const;
};

}  // namespace platform
