#pragma once

namespace engine {
struct Sprite;
}

// Stand-ins painted in code for the front end's pictures under assets/UI, used only while a
// file is missing, so that a screen never falls back to bare rectangles. Kept for the program's
// life (the renderer knows a sprite made in code by its address); one pixel is one canvas unit
// at the size they are made for.
namespace game::frontart {

// White icons, 96 x 96, for tinting or for coloured buttons.
const engine::Sprite* playIcon();
const engine::Sprite* closeIcon();
const engine::Sprite* shirtIcon();
// Full-colour icons, 96 x 96.
const engine::Sprite* lockIcon();
const engine::Sprite* checkIcon();
const engine::Sprite* calendarIcon();

// Level entry backgrounds, 150 x 150, by entry state (0 locked, 1 next, 2 passed, 3 next
// reward level, 4 passed reward level).
const engine::Sprite* levelTile(int state);
// Skin tile backgrounds, 116 x 116: 0 owned, 1 selected, 2 task, 3 advert, 4 diamonds.
const engine::Sprite* skinTile(int kind);
// The gold title banner, 480 x 110.
const engine::Sprite* ribbon();
// Soft light rays, 256 x 256, white (meant to be drawn larger).
const engine::Sprite* rays();

}  // namespace game::frontart
