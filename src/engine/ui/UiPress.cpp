/*
 * Finds buttons in the object tree and presses them from code. pressButton turns the button's
 * origin into a screen point, checks that the hit test there yields the same button, and then
 * sends an ordinary click.
 */
#include "engine/ui/UiPress.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Vec2> screenPointOf(const GameObject& object) {
    const Canvas* canvas = Canvas::of(object);
    if (!canvas) return std::nullopt;
    const Vec4 p = canvas->localToCanvas(object) * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return canvas->canvasToScreen(Vec2(p.x, p.y));
}

bool pressButton(Scene& scene, const Button& button) {
    if (!button.isActiveAndEnabled()) return false;
    const auto point = screenPointOf(button.gameObject());
    if (!point) return false;
    // Checked before clicking, so that a covered button does not pass the tap to another one or
    // shift the focus.
    if (scene.ui().hitTest(*point).button != &button) return false;
    return scene.ui().click(*point);
}

Button* buttonAround(const GameObject& object) {
    // A disabled button counts here, while buttonIn passes over it.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>()) return b;
    }
    return nullptr;
}

Button* buttonIn(const GameObject& object) {
    if (!object.activeSelf()) return nullptr;
    if (auto* b = object.getComponent<Button>(); b && b->enabled()) return b;
    for (const auto& child : object.children()) {
        if (Button* b = buttonIn(*child)) return b;
    }
    return nullptr;
}

}  // namespace engine
