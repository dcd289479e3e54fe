#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

// A viewport centred on its object that shows part of a larger content object. The content's
// origin is its top-left corner: the scroll view places it at the viewport's top-left corner
// moved by the offset, so content items go at positive x and negative y. The viewport clips
// the content for drawing and for the hit test. Dragging inside the viewport scrolls it, a
// flick glides on for a moment, and the mouse wheel scrolls it by steps.
class ScrollView final : public Component {
  public:
    Vec2 viewportSize{400.0f, 600.0f};  // canvas units
    GameObject* content = nullptr;      // a child of this object; placed by the scroll view
    Vec2 contentSize{0.0f};
    bool horizontal = false;
    bool vertical = true;
    // The empty parts of the viewport take hits too, so a drag can start there.
    bool raycastTarget = true;
    // A flick keeps moving after the finger lifts and slows down by this rate (1 / second):
    // the glide covers about speed / deceleration units. 0 or less: no glide.
    float deceleration = 6.0f;
    // Canvas units one wheel notch scrolls.
    float wheelStep = 120.0f;

    // Speeds below this (canvas units per second) end a glide.
    static constexpr float kStopSpeed = 20.0f;
    // A flick never glides faster than this.
    static constexpr float kMaxSpeed = 5000.0f;
    // A touch on a list gliding at least this fast only stops it (no click).
    static constexpr float kCatchSpeed = 150.0f;

    // How far the content is scrolled: x to the left, y upward; 0..maxOffset().
    Vec2 offset() const { return mOffset; }
    // Clamps to the content and places the content at once.
    void setOffset(Vec2 offset);
    Vec2 maxOffset() const;

    // A finger drags the content (the UI system calls these): the drag stops any glide,
    // dragTo moves the content and measures its speed, endDrag lets it glide on.
    void beginDrag();
    void dragTo(Vec2 offset);
    void endDrag();
    bool isDragging() const { return mDragging; }
    // Offset units per second of the glide (zero when still).
    Vec2 velocity() const { return mVelocity; }
    // Stops a glide where it is.
    void stopMotion();

    // Wheel notches as Input reports them (y > 0 away from the user shows what lies above);
    // a view that only scrolls sideways takes the vertical wheel for its horizontal axis.
    void scrollWheel(Vec2 notches);

    // Keeps the content point y (content units, negative downward) in view, scrolling as
    // little as possible; margin is kept clear above and below where the content allows.
    void scrollToShow(float top, float bottom, float margin = 0.0f);

    void awake() override;
    // Glides, and re-clamps, as the content size may have changed since the offset was set.
    void lateUpdate() override;
    ~ScrollView() override;

  private:
    void placeContent();

    Vec2 mOffset{0.0f};
    Vec2 mVelocity{0.0f};
    bool mDragging = false;
};

}  // namespace engine
