/*
 * Places the game's picture in the drawable area and converts points between the two. fit() gives
 * the largest centred rectangle of the fixed aspect, whole() takes the full area, and the
 * conversions only shift by the rectangle's corner, without scaling.
 */
#include "platform/GameViewport.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int pixels(float v) {
    // NaN and negative sizes count as no area; huge ones stay within int.
    if (!(v > 0.0f)) return 0;
    return static_cast<int>(std::min(v, 1.0e8f));
}
}  // namespace

GameViewport GameViewport::fit(engine::Vec2 drawable) {
    GameViewport v = whole(drawable);
    if (v.drawableWidth == 0 || v.drawableHeight == 0) {
        v.width = v.height = 0;
        return v;
    }
    const long long dw = v.drawableWidth, dh = v.drawableHeight;
    // Comparing cross products avoids rounding, and long long holds products that could overflow
    // int.
    if (dw * kAspectHeight > dh * kAspectWidth) {
        // Wider than the game: bars left and right.
        v.height = v.drawableHeight;
        // Adding half the divisor rounds to nearest: for an aspect of 3:4 and height 101, (606 +
        // 4) / 8 gives 76 for 75.75. At least one pixel remains.
        v.width = static_cast<int>(
            std::max(1LL, (dh * kAspectWidth * 2 + kAspectHeight) / (kAspectHeight * 2)));
    } else {
        v.width = v.drawableWidth;
        v.height = static_cast<int>(
            std::max(1LL, (dw * kAspectHeight * 2 + kAspectWidth) / (kAspectWidth * 2)));
    }
    v.width = std::min(v.width, v.drawableWidth);
    v.height = std::min(v.height, v.drawableHeight);
    // An odd leftover pixel goes to the right or bottom bar.
    v.x = (v.drawableWidth - v.width) / 2;
    v.y = (v.drawableHeight - v.height) / 2;
    return v;
}

GameViewport GameViewport::whole(engine::Vec2 drawable) {
    GameViewport v;
    v.drawableWidth = v.width = pixels(drawable.x);
    v.drawableHeight = v.height = pixels(drawable.y);
    return v;
}

bool GameViewport::contains(engine::Vec2 p) const {
    const engine::Vec2 g = toGame(p);
    // The far edges count as inside, matching toGameClamped(), which can return them.
    return g.x >= 0.0f && g.y >= 0.0f && g.x <= static_cast<float>(width) &&
           g.y <= static_cast<float>(height);
}

engine::Vec2 GameViewport::toGame(engine::Vec2 p) const {
    return {p.x - static_cast<float>(x), p.y - static_cast<float>(y)};
}

engine::Vec2 GameViewport::toGameClamped(engine::Vec2 p) const {
    const engine::Vec2 g = toGame(p);
    return {std::clamp(g.x, 0.0f, static_cast<float>(width)),
            std::clamp(g.y, 0.0f, static_cast<float>(height))};
}

engine::Vec2 GameViewport::toDrawable(engine::Vec2 g) const {
    return {g.x + static_cast<float>(x), g.y + static_cast<float>(y)};
}

}  // namespace platform
