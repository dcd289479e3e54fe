#include "engine/Math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
bool isPlusZero(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits == 0u;
}
}  // namespace

Mat4 eulerToMatrix(const Vec3& e) {
    // A rotation by +0 comes out as exactly the identity (cos 1, sin +0), so it is not made;
    // the products stay, as they may turn a -0 into a 0 that the game then reads.
    const Mat4 id(1.0f);
    if (isPlusZero(e.x) && isPlusZero(e.y) && isPlusZero(e.z)) return id;
    const Mat4 ry = isPlusZero(e.y) ? id : glm::rotate(id, e.y * kDeg2Rad, Vec3(0, 1, 0));
    const Mat4 rx = isPlusZero(e.x) ? id : glm::rotate(id, e.x * kDeg2Rad, Vec3(1, 0, 0));
    const Mat4 rz = isPlusZero(e.z) ? id : glm::rotate(id, e.z * kDeg2Rad, Vec3(0, 0, 1));
    return ry * rx * rz;
}

Mat4 trs(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    Mat4 m = glm::translate(Mat4(1.0f), position) * eulerToMatrix(eulerDegrees);
    return glm::scale(m, scale);
}

float heading(const Vec3& v) {
    return std::atan2(v.x, v.z) * kRad2Deg;
}

Vec3 headingToDirection(float degrees) {
    const float a = degrees * kDeg2Rad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

Vec3 normalizedOrZero(const Vec3& v) {
    const float len = glm::length(v);
    if (len < 0.00001f) return Vec3(0.0f);
    return v / len;
}

Bounds transformBounds(const Mat4& m, const Vec3& c, const Vec3& s) {
    // Centre moves with the matrix; the extent is the absolute matrix applied to the half size.
    const Vec3 center = Vec3(m * Vec4(c, 1.0f));
    const Vec3 h = s * 0.5f;
    Vec3 ext(0.0f);
    for (int row = 0; row < 3; ++row) {
        ext[row] =
            std::abs(m[0][row]) * h.x + std::abs(m[1][row]) * h.y + std::abs(m[2][row]) * h.z;
    }
    return {center, ext * 2.0f};
}

}  // namespace engine
