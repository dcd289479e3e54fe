#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Animator.h"
#include "game/scene/UiKit.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
struct Sprite;
}  // namespace engine

namespace game {
class AudioPlayer;
}

// Builders for the front-end screens in the HUD's look: panels, bright buttons with icons, dark
// overlays, title ribbons. Pictures come from assets/UI by name (tools/gen_ui_art.py); a missing
// file is logged once and drawn as a plain rectangle.
namespace game::front {

using engine::Vec2;
using engine::Vec3;

// The palette (the HUD's, with the front end's button colours).
constexpr engine::Color kWhite = ui::rgb(255, 255, 255);
constexpr engine::Color kCard = ui::rgb(22, 26, 48, 0.62f);
constexpr engine::Color kPanel = ui::rgb(34, 42, 84, 0.97f);
constexpr engine::Color kPanelDeep = ui::rgb(24, 30, 62, 0.9f);
constexpr engine::Color kTrack = ui::rgb(16, 18, 34, 0.6f);
constexpr engine::Color kGold = ui::rgb(255, 196, 60);
constexpr engine::Color kSoft = ui::rgb(200, 212, 245);
constexpr engine::Color kDim = ui::rgb(8, 10, 24, 0.62f);
constexpr engine::Color kGreen = ui::rgb(52, 186, 96);
constexpr engine::Color kBlue = ui::rgb(44, 132, 240);
constexpr engine::Color kPurple = ui::rgb(150, 84, 230);
constexpr engine::Color kOrange = ui::rgb(246, 132, 30);
constexpr engine::Color kRed = ui::rgb(236, 64, 72);
constexpr engine::Color kGrey = ui::rgb(120, 128, 156);

// The canvas: 720 x 1280, origin at the centre.
constexpr Vec2 kScreen{720.0f, 1280.0f};
// Where the front end's diamond counter sits (its icon is where flying diamonds land).
constexpr Vec2 kCounterIcon{-310.0f, 590.0f};
// The close button of full-screen pages, at the top right.
constexpr Vec2 kPageClose{300.0f, 590.0f};

// The picture at path (no extension), or null when the file is missing (logged once).
const engine::Sprite* sprite(engine::Scene& scene, std::string_view path);

engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                       Vec2 pos, Vec2 size, std::string_view path, engine::Color color = kWhite);
// A rounded panel (UI/panel), tinted.
engine::Image* panel(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color color);
// A button face with a lower lip (UI/button), tinted.
engine::Image* face(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    Vec2 pos, Vec2 size, engine::Color color);
// A pill (UI/pill), tinted: bars, badges.
engine::Image* pill(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    Vec2 pos, Vec2 size, engine::Color color);
// A progress bar in a rounded track, both on one object.
engine::Bar* pillBar(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, engine::Color background, engine::Color fill);
// Full-screen layers that take every tap: a dim overlay behind a panel, a page background.
engine::Image* overlay(engine::Scene& scene, engine::GameObject* parent);
engine::Image* backdrop(engine::Scene& scene, engine::GameObject* parent);

// A button: its face (a raycast target) with a Button that plays the press sound first.
engine::GameObject* button(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, Vec2 pos, Vec2 size, engine::Color color,
                           AudioPlayer* audio, std::function<void()> onClick,
                           engine::Image** faceOut = nullptr);
// A round close button (red disc, white cross).
engine::GameObject* closeButton(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                                AudioPlayer* audio, std::function<void()> onClick);
// The gold title banner with its caption.
engine::Text* ribbonTitle(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                          const std::string& caption);

// "+" and the diamonds one rewarded advert pays, for the badges on the free-diamonds buttons.
std::string rewardCaption();

// Tweens, shortly.
engine::Tween move(const std::string& target, Vec3 from, Vec3 to, float duration,
                   float delay = 0.0f, engine::Ease ease = engine::Ease::OutBack);
engine::Tween scale(const std::string& target, Vec3 from, Vec3 to, float duration,
                    float delay = 0.0f, engine::Ease ease = engine::Ease::OutBack);
engine::Tween fade(const std::string& target, float from, float to, float duration,
                   float delay = 0.0f);

}  // namespace game::front
