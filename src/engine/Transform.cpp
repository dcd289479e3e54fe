#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

Mat4 Transform::worldMatrix() const {
    const GameObject* parent = mOwner->parent();
    if (!parent) return localMatrix();
    return parent->transform().worldMatrix() * localMatrix();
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
    return Vec3(worldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}

Vec3 Transform::forward() const {
    return normalizedOrZero(Vec3(worldMatrix() * Vec4(0.0f, 0.0f, 1.0f, 0.0f)));
}

}  // namespace engine
