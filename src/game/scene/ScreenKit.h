#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/ui/Animator.h"
#include "game/data/Palette.h"
#include "game/scene/UiKit.h"

namespace engine {
struct Sprite;
}

namespace game {
class AudioPlayer;
}

// Builders for the screens over the game in the HUD's look: rounded panels, bright buttons with
// icons, dark overlays, title ribbons. Pictures come from assets/UI by path (tools/gen_ui_art.py);
// a missing file is logged once and drawn as a plain rectangle.
namespace game::kit {

using engine::Vec2;
using engine::Vec3;

// The canvas: 720 x 1280, origin at the centre.
constexpr Vec2 kScreen{720.0f, 1280.0f};
// Where the front end's diamond counter sits (its icon is where flying diamonds land).
constexpr Vec2 kCounterIcon{-310.0f, 590.0f};
// The close button of full-screen pages, at the top right.
constexpr Vec2 kPageClose{300.0f, 590.0f};
// The lowest a button may sit on the result and reward screens: the native advert placeholder
// covers the bottom of the canvas while they are up.
constexpr float kLowestButtonY = -345.0f;
// The strip along the bottom edge kept for the frame-rate label (F3): the advert placeholder of
// those screens stands on its top.
constexpr float kFpsStripTop = -kScreen.y * 0.5f + 47.0f;

// The picture at path (no extension), or null when the file is missing (logged once).
const engine::Sprite* sprite(engine::Scene& scene, std::string_view path);

// A picture by path, tinted.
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
// Full-screen layers that take every tap: a dark see-through overlay behind a panel, a page
// background.
engine::Image* overlay(engine::Scene& scene, engine::GameObject* parent,
                       engine::Color color = kDim);
engine::Image* backdrop(engine::Scene& scene, engine::GameObject* parent);

// A screen root under the canvas over a kShade overlay, with a "Content" node that pops in on
// each showing.
struct Frame {
    engine::GameObject* root = nullptr;
    engine::GameObject* content = nullptr;
};
Frame frame(engine::Scene& scene, engine::GameObject* canvas, const std::string& name);

// Makes o a button that plays the press sound (when there is a player), then runs onClick.
void onPress(engine::GameObject& o, AudioPlayer* audio, std::function<void()> onClick);

// What a button carries besides its face. With an icon, it sits near the left end; with a
// caption, the label (empty, filled in by the screen) is made and handed out.
struct ButtonParts {
    std::string_view icon = {};
    engine::Text** caption = nullptr;
    engine::Image** face = nullptr;
};
// A big rounded button: its face (a raycast target) with the press sound first.
engine::GameObject* button(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, Vec2 pos, Vec2 size, engine::Color color,
                           AudioPlayer* audio, std::function<void()> onClick,
                           const ButtonParts& parts = {});
// A round icon button (UI/disc), optionally in a white rim.
engine::GameObject* roundButton(engine::Scene& scene, engine::GameObject* parent,
                                const std::string& name, Vec2 pos, float diameter,
                                engine::Color color, std::string_view icon, AudioPlayer* audio,
                                std::function<void()> onClick, bool rimmed = false);
// The round close button: red, a white cross.
engine::GameObject* closeButton(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                                AudioPlayer* audio, std::function<void()> onClick,
                                bool rimmed = false);
// The title banner (UI/ribbon) with its caption; the caption's label is returned.
engine::Text* ribbonTitle(engine::Scene& scene, engine::GameObject* parent, Vec2 pos,
                          const std::string& caption, engine::Color color = kRibbon,
                          float width = 480.0f, float fontSize = 46.0f);
// A player's name on a dark pill; the label is returned, empty.
engine::Text* nameTag(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      Vec2 pos, float width, float fontSize = 28.0f);

// "+" and the diamonds one rewarded advert pays, for the badges on the free-diamonds buttons.
std::string rewardCaption();

// Tweens, shortly.
engine::Tween move(const std::string& target, Vec3 from, Vec3 to, float duration,
                   float delay = 0.0f, engine::Ease ease = engine::Ease::OutBack);
engine::Tween scale(const std::string& target, Vec3 from, Vec3 to, float duration,
                    float delay = 0.0f, engine::Ease ease = engine::Ease::OutBack);
engine::Tween fade(const std::string& target, float from, float to, float duration,
                   float delay = 0.0f);

}  // namespace game::kit
