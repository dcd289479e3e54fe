#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {

class Button;
class GameObject;
class Scene;

// The screen point (pixels, origin bottom-left) of an object's origin on its canvas; none when
// the object is on no canvas.
std::optional<Vec2> screenPointOf(const GameObject& object);

// Taps the centre of a button through the same hit test a finger uses. True only when the tap
// reached this button and it ran: a panel over it, or a button that is not interactable or not
// active, takes the tap without running it.
bool pressButton(Scene& scene, const Button& button);

// The first button on the object or its ancestors (a label's button), or null.
Button* buttonAround(const GameObject& object);
// The first active button in the object's subtree, depth first, or null.
Button* buttonIn(const GameObject& object);

}  // namespace engine
