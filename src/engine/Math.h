#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

// RGBA, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// World-space axis-aligned box.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Rotation for Euler angles in degrees, applied z, then x, then y (R = Ry * Rx * Rz).
// Left-handed, y up: a positive y angle turns +z toward +x, a positive x angle tilts +z toward -y.
Mat4 eulerToMatrix(const Vec3& eulerDegrees);

// Translation * rotation * scale.
Mat4 trs(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale);
// One shape at many places: shape is trs(Vec3(0), rotation, scale), and this gives exactly
// the bits trs(position, rotation, scale) would, without its products and sines (the
// translation adds +0 to each coordinate there, which turns a -0 into 0; so does this).
inline Mat4 trsMoved(const Mat4& shape, const Vec3& position) {
    Mat4 m = shape;
    m[3] = Vec4(position + Vec3(0.0f), 1.0f);
    return m;
}

// Signed angle in degrees from +z to the ground vector (x, z), positive toward +x.
float heading(const Vec3& v);

// The ground direction (sin a, 0, cos a) for a heading in degrees.
Vec3 headingToDirection(float degrees);

// Unit length, or (0, 0, 0) for a vector shorter than 0.00001.
Vec3 normalizedOrZero(const Vec3& v);

// Bounds of a local box (centre, size) under a 4x4 transform.
Bounds transformBounds(const Mat4& m, const Vec3& localCenter, const Vec3& localSize);

}  // namespace engine
