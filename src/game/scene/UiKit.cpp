/*
 * Each builder makes one named scene object and returns a pointer to it or to the UI component it
 * carries. The three component builders go through node(), which creates the object under parent
 * and places it, then attach one component and set its look. The pointer comes back so that the
 * caller can set the fields the builder leaves alone.
 */
#include "game/scene/UiKit.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::ui {

engine::GameObject* node(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                         engine::Vec2 pos) {
    engine::GameObject* o = scene.createObject(name, parent);
    // The position is local, so it is an offset from parent, and the depth stays 0.
    o->transform().localPosition = {pos.x, pos.y, 0.0f};
    return o;
}

engine::Image* image(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     engine::Vec2 pos, engine::Vec2 size, engine::Color color, bool raycastTarget) {
    auto& img = node(scene, parent, name, pos)->addComponent<engine::Image>();
    img.size = size;
    img.color = color;
    img.raycastTarget = raycastTarget;
    return &img;
}

engine::Text* text(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                   engine::Vec2 pos, const std::string& s, float fontSize, engine::Color color,
                   engine::TextAlign align, engine::Vec2 size) {
    auto& t = node(scene, parent, name, pos)->addComponent<engine::Text>();
    t.text = s;
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    t.size = size;
    return &t;
}

engine::Bar* bar(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                 engine::Vec2 pos, engine::Vec2 size, engine::Color background,
                 engine::Color fill) {
    auto& b = node(scene, parent, name, pos)->addComponent<engine::Bar>();
    b.size = size;
    b.backgroundColor = background;
    b.fillColor = fill;
    return &b;
}

}  // namespace game::ui
