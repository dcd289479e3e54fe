#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Local placement of an object relative to its parent. World values are computed on demand.
//
// The fields are public and written all over the game, so the matrices are cached against the
// values they were made from: a call recomputes the local matrix only when a field's bits
// changed, and the world matrix only when the local one or the parent's world matrix did. The
// cached values are exactly what a fresh computation gives.
class Transform final {
  public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{0.0f};
    Vec3 localEulerAngles{0.0f};  // degrees, applied z, x, y
    Vec3 localScale{1.0f};

    Mat4 localMatrix() const { return cachedLocal(); }
    Mat4 worldMatrix() const { return cachedWorld(); }
    Vec3 worldPosition() const;
    void setWorldPosition(const Vec3& world);
    // Product of the scales up the hierarchy (exact when no rotated parent scales unevenly).
    Vec3 lossyScale() const;

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // The object's local +z in world space, unit length.
    Vec3 forward() const;

    GameObject& gameObject() const { return *mOwner; }

    // Changes whenever the world matrix does, that is whenever a field of this transform or of
    // a parent's changed (stamps come from one process-wide counter and are never reused): what
    // is made from those fields can be kept while it stays.
    std::uint64_t worldStamp() const {
        cachedWorld();
        return mStamp;
    }

  private:
    const Mat4& cachedLocal() const;
    const Mat4& cachedWorld() const;

    GameObject* mOwner;

    // Cache. mStamp changes whenever mWorld does, so that children see it without comparing
    // matrices; stamps come from one process-wide counter and are never reused.
    mutable Vec3 mCachedPosition{0.0f}, mCachedEuler{0.0f}, mCachedScale{1.0f};
    mutable Mat4 mLocal{1.0f};
    mutable Mat4 mWorld{1.0f};
    mutable std::uint64_t mStamp = 0;        // 0: nothing cached yet
    mutable std::uint64_t mLocalStamp = 0;   // the local matrix mWorld was made from
    mutable std::uint64_t mParentStamp = 0;  // the parent's stamp mWorld was made from
    mutable const Transform* mCachedParent = nullptr;
    mutable bool mLocalKnown = false;
};

}  // namespace engine
