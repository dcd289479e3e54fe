#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vec2 Button::hitSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (const auto* image = gameObject().getComponent<Image>()) return image->size;
    return Vec2(0.0f);
}

bool Button::invokeClick() {
    if (!interactable || !onClick) return false;
    // A copy, so a handler that replaces onClick does not destroy itself while running.
    auto handler = onClick;
    handler();
    return true;
}

Button::~Button() {
    scene().ui().forget(*this);
}

}  // namespace engine
