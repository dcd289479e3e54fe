#include "engine/Camera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const std::uint64_t stamp = t.worldStamp();
    if (stamp == mViewStamp) return mView;
    // Scale is not part of a view.
    Mat4 world = glm::translate(Mat4(1.0f), t.worldPosition());
    Mat4 rot(1.0f);
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        rot = eulerToMatrix(o->transform().localEulerAngles) * rot;
    world = world * rot;
    mView = glm::inverse(world);
    mViewStamp = stamp;
    return mView;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    const float f = 1.0f / std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Mat4 p(0.0f);
    p[0][0] = f / aspect;
    p[1][1] = f;
    p[2][2] = (farClip + nearClip) / (farClip - nearClip);
    p[2][3] = 1.0f;  // w = z: the camera looks along +z
    p[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
    return p;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec2 screen = scene().screenSize();
    const Vec3 c = Vec3(viewMatrix() * Vec4(world, 1.0f));
    const float f = 1.0f / std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const float aspect = screen.x / screen.y;
    const float z = c.z;
    // Points behind the camera mirror, as they do in most engines; callers check z.
    const float w = std::abs(z) < 1e-6f ? 1e-6f : z;
    const float ndcX = c.x * f / aspect / w;
    const float ndcY = c.y * f / w;
    return {(ndcX + 1.0f) * 0.5f * screen.x, (ndcY + 1.0f) * 0.5f * screen.y, z};
}

}  // namespace engine
