#pragma once

#include <array>

#include "engine/Math.h"

// The game's colours, shared by the builders of every screen, the HUD and the screens that
// recolour a widget at run time; below them all, so that none needs the scene kits for a colour.
namespace game::ui {

constexpr engine::Color rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

}  // namespace game::ui

namespace game::kit {

// The palette, the HUD's included.
constexpr engine::Color kWhite = ui::rgb(255, 255, 255);
constexpr engine::Color kCard = ui::rgb(22, 26, 48, 0.62f);
constexpr engine::Color kPanel = ui::rgb(40, 48, 96);
// A page's panel over the backdrop, and an opaque inset inside a panel.
constexpr engine::Color kPanelDeep = ui::rgb(24, 30, 62, 0.9f);
constexpr engine::Color kPanelInner = ui::rgb(28, 34, 70);
constexpr engine::Color kTrack = ui::rgb(16, 18, 34, 0.6f);
constexpr engine::Color kGold = ui::rgb(255, 196, 60);
constexpr engine::Color kSoft = ui::rgb(200, 212, 245);
// The trophy of the first three places on the result screens: gold, silver, bronze.
constexpr std::array<engine::Color, 3> kPodiumTints{ui::rgb(255, 200, 50), ui::rgb(206, 216, 232),
                                                    ui::rgb(214, 134, 74)};
// Overlays: behind a panel over the menu, and the darker one of screens that may come over a
// match.
constexpr engine::Color kDim = ui::rgb(8, 10, 24, 0.62f);
constexpr engine::Color kShade = ui::rgb(6, 8, 22, 0.8f);
constexpr engine::Color kGreen = ui::rgb(52, 186, 96);
constexpr engine::Color kPurple = ui::rgb(150, 84, 230);
constexpr engine::Color kOrange = ui::rgb(246, 132, 30);
constexpr engine::Color kRed = ui::rgb(226, 58, 64);
constexpr engine::Color kGrey = ui::rgb(120, 128, 156);
// The title banner of the front-end pages; the result and reward screens wear kOrange.
constexpr engine::Color kRibbon = ui::rgb(252, 176, 44);
constexpr engine::Color kNameBg = ui::rgb(0, 0, 0, 0.45f);

}  // namespace game::kit
