#pragma once

#include <string_view>

#include "engine/Math.h"

namespace engine {
class Image;
class Resources;
struct Sprite;
}  // namespace engine

// Pictures of the HUD and the loading screen: PNG files under assets/UI/ (tools/gen_ui_art.py
// writes them; an artist may replace any of them by path). A missing file logs once and gives
// null, which draws a plain rectangle. White ones are meant to be tinted by their Image's colour.
namespace game::art {

// The sprite at path (without extension) under the assets root, or null, logged once per path.
const engine::Sprite* load(engine::Resources& resources, std::string_view path);

// A picture drawn nine-sliced: its borders (left, bottom, right, top, in picture pixels) keep
// one canvas unit per pixel at any size; the rest stretches.
struct Sliced {
    const engine::Sprite* sprite = nullptr;
    engine::Vec4 slice{0.0f};
};
void apply(engine::Image& image, const Sliced& picture);

// 96, borders 32: a white rounded card with a bright rim and a lighter top half, which reads as
// glass when tinted dark and translucent.
Sliced card(engine::Resources& resources);
// 128 x 64, borders 32: a white pill with round ends at any height up to 64.
Sliced pill(engine::Resources& resources);
// 64 x 32, borders 16: the small shaded pill of badges.
Sliced smallPill(engine::Resources& resources);
// The keyboard's focus ring, white to be tinted, hollow.
Sliced focusRing(engine::Resources& resources);

const engine::Sprite* disc(engine::Resources& resources);      // white disc, 128
const engine::Sprite* glow(engine::Resources& resources);      // soft white radial, 256
const engine::Sprite* backdrop(engine::Resources& resources);  // 8 x 256, blue to dark blue

// Bars crop their fill instead of stretching it, so each has a white picture of its own size.
const engine::Sprite* clearBar(engine::Resources& resources);    // 580 x 36
const engine::Sprite* levelBar(engine::Resources& resources);    // 396 x 44
const engine::Sprite* loadingBar(engine::Resources& resources);  // 528 x 32
const engine::Sprite* rankRow(engine::Resources& resources);     // 300 x 42, corners 14

const engine::Sprite* clockIcon(engine::Resources& resources);    // 96: gold rim, white face
const engine::Sprite* crownIcon(engine::Resources& resources);    // 96: gold crown
const engine::Sprite* starIcon(engine::Resources& resources);     // 96: gold star
const engine::Sprite* diamondIcon(engine::Resources& resources);  // 96: cut blue gem
const engine::Sprite* boltIcon(engine::Resources& resources);     // 96: yellow lightning
const engine::Sprite* videoIcon(engine::Resources& resources);    // 64: white camera, tintable
const engine::Sprite* growIcon(engine::Resources& resources);     // 96: white arrow up, tintable
// 96: white dart pointing up with a grey rim; tinted with a skin colour it marks a bot.
const engine::Sprite* guideArrow(engine::Resources& resources);
// 300 x 240: a small plane seen from above, nose to the left, with its shadow.
const engine::Sprite* plane(engine::Resources& resources);
// 320: a hole with a gold rim swallowing a few blocks, for the loading screen.
const engine::Sprite* holeLogo(engine::Resources& resources);
// The stick: a glassy ring with four arrows (192) and the knob that moves in it (128).
const engine::Sprite* rockerBase(engine::Resources& resources);
const engine::Sprite* rockerKnob(engine::Resources& resources);

}  // namespace game::art
