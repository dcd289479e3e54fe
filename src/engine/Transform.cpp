/*
 * Computes an object's local and world matrices on demand and keeps them until their inputs
 * change. A world request first refreshes the local matrix, then climbs to the root through the
 * parents, so each level is current before its child compares stamps. The point, direction and
 * stamp queries build on that walk.
 */
#include "engine/Transform.h"

#include <cstring>

#include "engine/GameObject.h"

namespace engine {

namespace {
// Starts at 1 because 0 in a stamp field means nothing has been made yet.
std::uint64_t gNextStamp = 1;

// Bit for bit, so a -0 written over a 0 (or a NaN) is seen as the change it may be.
bool sameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}
}  // namespace

const Mat4& Transform::cachedLocal() const {
    if (!mLocalKnown || !sameBits(localPosition, mCachedPosition) ||
        !sameBits(localEulerAngles, mCachedEuler) || !sameBits(localScale, mCachedScale)) {
        mLocal = trs(localPosition, localEulerAngles, localScale);
        mCachedPosition = localPosition;
        mCachedEuler = localEulerAngles;
        mCachedScale = localScale;
        mLocalKnown = true;
        // Also covers a call for the local matrix alone: the next world request still sees the 0
        // and rebuilds.
        mLocalStamp = 0;  // mWorld no longer matches it
    }
    return mLocal;
}

const Mat4& Transform::cachedWorld() const {
    const Mat4& local = cachedLocal();
    const GameObject* parentObject = mOwner->parent();
    if (!parentObject) {
        // A leftover cached parent means the object has since moved to the top level, so its world
        // matrix is stale even with unchanged fields.
        if (mLocalStamp == 0 || mCachedParent) {
            mWorld = local;
            mStamp = gNextStamp++;
            mLocalStamp = mStamp;
            mCachedParent = nullptr;
        }
        return mWorld;
    }
    const Transform& parent = parentObject->transform();
    // Must run before the stamp test below, since this call may renew parent.mStamp.
    const Mat4& parentWorld = parent.cachedWorld();
    if (mLocalStamp == 0 || mCachedParent != &parent || mParentStamp != parent.mStamp) {
        mWorld = parentWorld * local;
        mStamp = gNextStamp++;
        mLocalStamp = mStamp;
        mParentStamp = parent.mStamp;
        mCachedParent = &parent;
    }
    return mWorld;
}

Vec3 Transform::worldPosition() const {
    const GameObject* parent = mOwner->parent();
    if (!parent) return localPosition;
    return parent->transform().transformPoint(localPosition);
}

void Transform::setWorldPosition(const Vec3& world) {
    const GameObject* parent = mOwner->parent();
    localPosition = parent ? parent->transform().inverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    const GameObject* parent = mOwner->parent();
    return parent ? parent->transform().lossyScale() * localScale : localScale;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(cachedWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(cachedWorld()) * Vec4(world, 1.0f));
}

Vec3 Transform::forward() const {
    // The w of 0 keeps translation out of the direction.
    return normalizedOrZero(Vec3(cachedWorld() * Vec4(0.0f, 0.0f, 1.0f, 0.0f)));
}

}  // namespace engine
