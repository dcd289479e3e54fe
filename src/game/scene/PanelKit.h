#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "game/scene/UiKit.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

// Builders for the panels and result screens over the front end: full-screen overlays, rounded
// panels, ribbons and big buttons drawn with the UI pictures (plain rectangles until a picture
// exists).
namespace game::panel {

constexpr engine::Color kWhite = ui::rgb(255, 255, 255);
constexpr engine::Color kGold = ui::rgb(255, 196, 60);
constexpr engine::Color kSoft = ui::rgb(200, 212, 245);
constexpr engine::Color kCard = ui::rgb(22, 26, 48, 0.62f);
constexpr engine::Color kPanel = ui::rgb(40, 48, 96);
constexpr engine::Color kPanelInner = ui::rgb(28, 34, 70);
constexpr engine::Color kTrack = ui::rgb(16, 18, 34, 0.6f);
constexpr engine::Color kGreen = ui::rgb(52, 184, 96);
constexpr engine::Color kRed = ui::rgb(226, 58, 64);
constexpr engine::Color kOrange = ui::rgb(246, 132, 30);
constexpr engine::Color kTeal = ui::rgb(75, 200, 184);
constexpr engine::Color kNameBg = ui::rgb(0, 0, 0, 0.45f);

// The lowest a button may sit: the native advert placeholder covers the bottom of the canvas
// while these screens are up.
constexpr float kLowestButtonY = -345.0f;

// A screen root under the canvas: a dark see-through overlay over the whole canvas that takes
// every tap (nothing behind it is pressed), and a "Content" node that pops in on each showing.
struct Frame {
    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;
};
Frame frame(engine::Scene& scene, engine::GameObject* canvas, const std::string& name);

// A picture by its resource path, tinted.
engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite,
                       engine::Color color = kWhite);
// A nine-sliced rounded panel (UI/panel).
engine::Image* box(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                   engine::Vec2 pos, engine::Vec2 size, engine::Color color);
// A title banner (UI/ribbon) with its label; the label is returned, empty (captions come from
// the text table when the screen first shows).
engine::Text* ribbon(engine::Scene& scene, engine::GameObject* parent, engine::Vec2 pos,
                     float width, engine::Color color);
// A big rounded button (UI/button) with an optional icon left of its caption; *caption gets the
// caption's label. The object carries the Button.
engine::GameObject* button(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color color, const std::string& icon, engine::Text** caption,
                           std::function<void()> onClick);
// A round icon button (UI/disc), for closing panels.
engine::GameObject* roundButton(engine::Scene& scene, engine::GameObject* parent,
                                const std::string& name, engine::Vec2 pos, float diameter,
                                engine::Color color, const std::string& icon,
                                std::function<void()> onClick);
// A player's name on a dark pill.
engine::Text* nameTag(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      engine::Vec2 pos, float width, float fontSize = 28.0f);

}  // namespace game::panel
