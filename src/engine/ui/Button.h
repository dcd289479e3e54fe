#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Takes a click: a press and a release on it, or UiSystem::click. Children without a button of
// their own (labels, icons) pass their hits up to it.
class Button final : public Component {
  public:
    Button() : Component(false) {}
    std::function<void()> onClick;
    // A button that is not interactable still covers what lies behind it, but does nothing.
    bool interactable = true;
    // Hit area, canvas units; zero: the Image on the same object, if any.
    Vec2 size{0.0f};

    // The hit area in use (zero when there is none).
    Vec2 hitSize() const;
    // Runs onClick when interactable; false when nothing ran.
    bool invokeClick();

    ~Button() override;
};

}  // namespace engine
