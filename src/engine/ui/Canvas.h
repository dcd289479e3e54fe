#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

// Marks the root of a UI tree. The canvas is 720 x 1280 units, origin at the centre, y up, scaled
// uniformly to fit the screen and centred on it. Objects under it place themselves with their
// ordinary Transform in canvas units; the canvas object's own transform is not used.
class Canvas final : public Component {
  public:
    Canvas() : Component(false) {}
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    // Canvases are drawn in increasing order, hierarchy order among equals; later is on top.
    int sortOrder = 0;

    // Pixels per canvas unit: min(W / 720, H / 1280). A screen with no area counts as 1.
    static float scaleFor(Vec2 screenSize);
    // Screen pixels (origin bottom-left) to canvas units and back.
    static Vec2 screenToCanvas(Vec2 screen, Vec2 screenSize);
    static Vec2 canvasToScreen(Vec2 canvas, Vec2 screenSize);
    // Canvas units to screen pixels as a matrix, for the renderer.
    static Mat4 canvasToScreenMatrix(Vec2 screenSize);

    // The same for this scene's screen size.
    float scale() const;
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;

    // The chain of local transforms from below the canvas object down to object.
    Mat4 localToCanvas(const GameObject& object) const;
    // A screen point in the local space (the z = 0 plane) of object. Infinite when the object
    // is scaled to nothing, so that no point falls inside it.
    Vec2 screenPointToLocal(const GameObject& object, Vec2 screen) const;
    // The point on the z = 0 plane of a canvas-relative matrix that lands on a canvas point.
    static Vec2 canvasPointToLocal(const Mat4& localToCanvas, Vec2 canvasPoint);

    // The nearest enabled canvas on object or above it, or null.
    static Canvas* of(const GameObject& object);

    void awake() override;
    ~Canvas() override;

  private:
    bool mRegistered = false;
};

}  // namespace engine
