#pragma once

namespace engine {
struct Sprite;
}

// Pictures of the HUD and the loading screen, painted in code once and kept for the program's
// life (the renderer knows a sprite made in code by its address). One pixel is one canvas unit
// at the size they are made for. White ones are meant to be tinted by their Image's colour.
namespace game::art {

// White rounded rectangle, w x h pixels, corner radius r (r = h / 2 gives a pill).
const engine::Sprite* roundedRect(int w, int h, int r);
// White disc of diameter d.
const engine::Sprite* disc(int d);
// White disc fading out from the centre, for glows behind numbers and icons.
const engine::Sprite* glow(int d);
// A panel: white rounded rectangle with a lighter top half and a thin rim, for cards and buttons.
const engine::Sprite* card(int w, int h, int r);

const engine::Sprite* clockIcon();    // 64: gold rim, white face, dark hands
const engine::Sprite* crownIcon();    // 64: gold crown
const engine::Sprite* starIcon();     // 64: gold star
const engine::Sprite* diamondIcon();  // 64: cut blue gem
const engine::Sprite* boltIcon();     // 64: yellow lightning
const engine::Sprite* videoIcon();    // 48: white camera, tintable
const engine::Sprite* growIcon();     // 64: white arrow up, tintable
// 96: white dart pointing up with a grey rim; tinted with a skin colour it marks a bot.
const engine::Sprite* guideArrow();
// 300 x 240: a small plane seen from above, nose to the left, with its shadow.
const engine::Sprite* plane();
// 320: a hole with a gold rim swallowing a few blocks, for the loading screen.
const engine::Sprite* holeLogo();
// 8 x 256: a vertical gradient from a deep blue top to a darker bottom.
const engine::Sprite* backdrop();

}  // namespace game::art
