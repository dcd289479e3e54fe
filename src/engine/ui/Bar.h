#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Sprite;

// A progress bar: a background with a fill that grows from the left edge.
class Bar final : public Component {
  public:
    Bar() : Component(false) {}
    Vec2 size{400.0f, 40.0f};  // canvas units
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color fillColor;
    const Sprite* backgroundSprite = nullptr;
    const Sprite* fillSprite = nullptr;  // cropped, not squeezed, as the fill shrinks
    // Nine-slice borders of both sprites in sprite pixels (left, bottom, right, top), as on an
    // Image. With borders the fill keeps its ends and shortens instead of being cropped.
    Vec4 slice{0.0f};
    bool raycastTarget = false;

    float fill() const { return mFill; }
    // Clamped to 0..1; NaN counts as 0.
    void setFill(float fraction);

  private:
    float mFill = 0.0f;
};

}  // namespace engine
