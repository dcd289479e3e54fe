/*
 * Converts points between screen pixels, canvas units and the local space of objects under a
 * canvas. The conversions share one uniform scale from scaleFor; the member forms only supply the
 * scene's screen size. awake enters the canvas in the UI system's list and the destructor takes it
 * out again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFor(Vec2 screenSize) {
    const float s = std::min(screenSize.x / kReferenceWidth, screenSize.y / kReferenceHeight);
    // A 1080 x 2400 screen gives min(1.5, 1.875) = 1.5. The fallback also covers NaN and infinity,
    // and keeps screenToCanvas from dividing by zero.
    return (std::isfinite(s) && s > 0.0f) ? s : 1.0f;
}

Vec2 Canvas::screenToCanvas(Vec2 screen, Vec2 screenSize) {
    return (screen - screenSize * 0.5f) / scaleFor(screenSize);
}

Vec2 Canvas::canvasToScreen(Vec2 canvas, Vec2 screenSize) {
    return canvas * scaleFor(screenSize) + screenSize * 0.5f;
}

Mat4 Canvas::canvasToScreenMatrix(Vec2 screenSize) {
    const float s = scaleFor(screenSize);
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(screenSize * 0.5f, 0.0f));
    return glm::scale(m, Vec3(s, s, 1.0f));
}

float Canvas::scale() const {
    return scaleFor(scene().screenSize());
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    return screenToCanvas(screen, scene().screenSize());
}

Vec2 Canvas::canvasToScreen(Vec2 canvas) const {
    return canvasToScreen(canvas, scene().screenSize());
}

Mat4 Canvas::localToCanvas(const GameObject& object) const {
    const GameObject* stop = &gameObject();
    Mat4 m(1.0f);
    for (const GameObject* o = &object; o && o != stop; o = o->parent()) {
        // The walk goes upward, so each parent's matrix is multiplied on the left. For an object
        // that is not under this canvas it runs on to the root.
        m = o->transform().localMatrix() * m;
    }
    return m;
}

Vec2 Canvas::canvasPointToLocal(const Mat4& m, Vec2 p) {
    // The canvas is seen straight on, so solve for the local (x, y, 0) that lands on p.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return Vec2(std::numeric_limits<float>::infinity());
    const Vec2 r = p - Vec2(m[3][0], m[3][1]);
    // Cramer's rule: with a scale of 2 and a shift of (10, 0), p = (30, 8) gives r = (20, 8), det
    // = 4 and the local point (10, 4).
    return Vec2((d * r.x - b * r.y) / det, (a * r.y - c * r.x) / det);
}

Vec2 Canvas::screenPointToLocal(const GameObject& object, Vec2 screen) const {
    return canvasPointToLocal(localToCanvas(object), screenToCanvas(screen));
}

Canvas* Canvas::of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) return c;
    }
    return nullptr;
}

void Canvas::awake() {
    if (mRegistered) return;
    scene().ui().registerCanvas(*this);
    mRegistered = true;
}

Canvas::~Canvas() {
    if (mRegistered) scene().ui().unregisterCanvas(*this);
}

}  // namespace engine
