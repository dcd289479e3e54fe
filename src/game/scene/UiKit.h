/*
 * Declares the builders that put plain nodes, images, texts and bars into a scene, with defaults
 * for the common case. The engine classes are only declared ahead here, so code that uses the
 * returned components must include their own headers.
 */
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/ui/UiDrawList.h"
#include "game/data/Palette.h"

namespace engine {
class Bar;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game::ui {

// Small builders for the scene code: each makes one object under parent at a canvas position.
engine::GameObject* node(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                         engine::Vec2 pos = {0, 0});
// By default an image is not a raycast target; a picture that has to take presses must pass true.
engine::Image* image(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                     bool raycastTarget = false);
engine::Text* text(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                   engine::Vec2 pos, const std::string& s, float fontSize, engine::Color color,
                   engine::TextAlign align = engine::TextAlign::Center,
                   engine::Vec2 size = {600, 60});
engine::Bar* bar(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                 engine::Vec2 pos, engine::Vec2 size, engine::Color background, engine::Color fill);

}  // namespace game::ui
