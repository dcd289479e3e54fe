#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// Local placement of an object relative to its parent. World values are computed on demand.
class Transform final {
  public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{0.0f};
    Vec3 localEulerAngles{0.0f};  // degrees, applied z, x, y
    Vec3 localScale{1.0f};

    Mat4 localMatrix() const { return trs(localPosition, localEulerAngles, localScale); }
    Mat4 worldMatrix() const;
    Vec3 worldPosition() const;
    void setWorldPosition(const Vec3& world);
    // Product of the scales up the hierarchy (exact when no rotated parent scales unevenly).
    Vec3 lossyScale() const;

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // The object's local +z in world space, unit length.
    Vec3 forward() const;

    GameObject& gameObject() const { return *mOwner; }

  private:
    GameObject* mOwner;
};

}  // namespace engine
