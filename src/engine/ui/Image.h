#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Sprite;

// A sprite (or a plain rectangle when there is none) of a given size, centred on its object.
class Image final : public Component {
  public:
    Image() : Component(false) {}
    const Sprite* sprite = nullptr;
    Color color;
    Vec2 size{100.0f, 100.0f};  // canvas units
    // Nine-slice borders in sprite pixels (left, bottom, right, top): the corners keep one
    // canvas unit per pixel, the edges and the middle stretch. All zero: the sprite stretches
    // whole.
    Vec4 slice{0.0f};
    // Takes part in the hit test: an opaque panel blocks clicks on whatever lies behind it.
    bool raycastTarget = true;

    // Size = the sprite's pixel size (one canvas unit per pixel); nothing without a sprite.
    void setNativeSize();
};

}  // namespace engine
