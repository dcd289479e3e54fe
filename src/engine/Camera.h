#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Looks along its local +z with +y up.
class Camera final : public Component {
  public:
    Camera() : Component(false) {}
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.53f, 0.76f, 0.92f, 1.0f};
    // See-through surfaces nearer than this (depth along the view) are not drawn, so that a
    // faded tower by the lens does not tint the whole view. Zero: all are drawn.
    float seeThroughNear = 0.0f;

    // Pixels with the origin at the bottom-left, y up; z is the depth along the view direction.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // World to camera space (camera at the origin looking along +z). Made again only when the
    // camera or a parent moved or turned: the labels, the markers and the arrow ask many times
    // a frame.
    Mat4 viewMatrix() const;
    // Camera space to GL clip space (depth -1..1) for the given aspect ratio (width / height).
    Mat4 projectionMatrix(float aspect) const;

  private:
    mutable std::uint64_t mViewStamp = 0;  // the transform's world stamp mView was made at
    mutable Mat4 mView{1.0f};
};

}  // namespace engine
