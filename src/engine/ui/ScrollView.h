#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

// A viewport centred on its object that shows part of a larger content object. The content's
// origin is its top-left corner: the scroll view places it at the viewport's top-left corner
// moved by the offset, so content items go at positive x and negative y. The viewport clips
// the content for drawing and for the hit test. Dragging inside the viewport scrolls it.
class ScrollView final : public Component {
  public:
    Vec2 viewportSize{400.0f, 600.0f};  // canvas units
    GameObject* content = nullptr;      // a child of this object; placed by the scroll view
    Vec2 contentSize{0.0f};
    bool horizontal = false;
    bool vertical = true;
    // The empty parts of the viewport take hits too, so a drag can start there.
    bool raycastTarget = true;

    // How far the content is scrolled: x to the left, y upward; 0..maxOffset().
    Vec2 offset() const { return mOffset; }
    // Clamps to the content and places the content at once.
    void setOffset(Vec2 offset);
    Vec2 maxOffset() const;

    void awake() override;
    // Re-clamps, as the content size may have changed since the offset was set.
    void lateUpdate() override;
    ~ScrollView() override;

  private:
    void placeContent();

    Vec2 mOffset{0.0f};
};

}  // namespace engine
