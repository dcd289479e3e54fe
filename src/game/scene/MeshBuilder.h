#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

// The low-poly shapes that the level's plants, fence and crates are built from.
namespace game::shapes {

using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

inline constexpr float kTau = 2.0f * engine::kPi;

struct BitsHash {
    size_t operator()(const std::array<std::uint32_t, 6>& k) const {
        // 64-bit FNV-1a on every target (size_t is 32 bits in the browser build).
        std::uint64_t h = 1469598103934665603ull;
        for (const std::uint32_t v : k)
            h = (h ^ v) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

// The icosahedron that the lumpy balls start from, and the wave over a ball's radius (d a unit
// direction) that keeps bushes from looking machined.
inline constexpr float kGolden = 1.6180340f;
inline const Vec3 kIcoCorners[12] = {{-1, kGolden, 0}, {1, kGolden, 0}, {-1, -kGolden, 0},
                              {1, -kGolden, 0}, {0, -1, kGolden}, {0, 1, kGolden},
                              {0, -1, -kGolden}, {0, 1, -kGolden}, {kGolden, 0, -1},
                              {kGolden, 0, 1}, {-kGolden, 0, -1}, {-kGolden, 0, 1}};
inline const int kIcoFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
inline float waved(Vec3 d, float wobble) {
    return 1.0f + wobble * (std::sin(7.1f * d.x + 2.3f) * std::cos(5.3f * d.z + 1.1f) +
                            0.5f * std::sin(6.7f * d.y));
}

// The lumpy icosahedron of MeshBuilder::ball() at no split, lit round: each of its twelve
// corners has the average facing of the faces that meet there.
struct RoundBall {
    Vec3 centre;
    Vec3 at[12];
    Vec3 normal[12];

    RoundBall(Vec3 c, Vec3 radii, float wobble) : centre(c) {
        for (int i = 0; i < 12; ++i) {
            const Vec3 d = glm::normalize(kIcoCorners[i]);
            at[i] = c + d * radii * waved(d, wobble);
            normal[i] = Vec3(0.0f);
        }
        for (const auto& face : kIcoFaces) {
            const Vec3 a = at[face[0]], b = at[face[1]], e = at[face[2]];
            Vec3 n = glm::cross(b - a, e - a);
            if (glm::dot(n, (a + b + e) / 3.0f - c) < 0.0f) n = -n;
            for (const int k : face)
                normal[k] += n;
        }
        for (Vec3& n : normal)
            n = glm::normalize(n);
    }

    // Where the ray from `from` along `dir` first meets the ball (or with last, where it
    // leaves it last), with the round facing there blended from the corners; false when it
    // misses.
    bool hit(Vec3 from, Vec3 dir, bool last, Vec3& point, Vec3& facing) const {
        float best = last ? 0.0f : 1e30f;
        for (const auto& face : kIcoFaces) {
            const Vec3 a = at[face[0]], b = at[face[1]], c = at[face[2]];
            const Vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
            const float det = glm::dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            const Vec3 s = from - a;
            const float u = glm::dot(s, p) / det;
            const Vec3 q = glm::cross(s, e1);
            const float v = glm::dot(dir, q) / det;
            if (u < 0.0f || v < 0.0f || u + v > 1.0f) continue;
            const float t = glm::dot(e2, q) / det;
            if (t <= 0.0f || (last ? t <= best : t >= best)) continue;
            best = t;
            point = from + dir * t;
            facing = glm::normalize(normal[face[0]] * (1.0f - u - v) + normal[face[1]] * u +
                                    normal[face[2]] * v);
        }
        return last ? best > 0.0f : best < 1e30f;
    }
};

// Flat-shaded triangles, each with its own three vertices, wound round its outward normal.
class MeshBuilder {
  public:
    void tri(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
        raw(a, b, c);
    }
    // One facing for both halves (a flat quad), so that its two shared corners are one vertex.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, d);
        raw(a, b, c);
        raw(a, c, d, 1);
    }
    // A triangle of a rounded surface: each corner keeps the normal it is given (turned to the
    // outward side), so that corners shared with its neighbours are one vertex.
    void roundTri(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc, Vec3 outward) {
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
            std::swap(b, c);
            std::swap(nb, nc);
        }
        mBorrow.push_back({0, 1.0f, true});
        const auto base = static_cast<std::uint32_t>(mMesh.positions.size());
        for (const auto& [p, n] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}}) {
            mMesh.positions.push_back(p);
            mMesh.normals.push_back(n);
        }
        mMesh.indices.insert(mMesh.indices.end(), {base, base + 1, base + 2});
    }
    // One-sided, for a mesh drawn two-sided: a triangle, and a flat quad.
    void face(Vec3 a, Vec3 b, Vec3 c) { raw(a, b, c); }
    void faceQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        raw(a, b, c);
        raw(a, c, d, 1);
    }
    // A flat quad seen from both sides.
    void sheetQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        raw(a, b, c);
        raw(a, c, d, 1);
        raw(a, c, b, 2, -1.0f);
        raw(a, d, c, 3, -1.0f);
    }
    // Seen from both sides: blades, leaves, petal tips.
    void sheet(Vec3 a, Vec3 b, Vec3 c) {
        raw(a, b, c);
        raw(a, c, b);
    }

    void append(const Mesh& src, const Mat4& m) {
        auto at = [&](size_t i) { return Vec3(m * Vec4(src.positions[src.indices[i]], 1.0f)); };
        for (size_t i = 0; i + 2 < src.indices.size(); i += 3)
            raw(at(i), at(i + 1), at(i + 2));
    }
    void append(const MeshBuilder& src, const Mat4& m) { append(src.mMesh, m); }

    void box(Vec3 centre, Vec3 size, Vec3 euler = Vec3(0.0f)) {
        static const std::unique_ptr<Mesh> kUnit = engine::makeProceduralMesh("box");
        append(*kUnit, engine::trs(centre, euler, size));
    }

    // A capped frustum of `sides` faces from p0 (radius r0) to p1 (radius r1); a zero radius
    // makes a point.
    void frustum(Vec3 p0, Vec3 p1, float r0, float r1, int sides, float phase = 0.0f) {
        const Vec3 axis = glm::normalize(p1 - p0);
        const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        const Vec3 u = glm::normalize(glm::cross(helper, axis));
        const Vec3 v = glm::cross(axis, u);
        auto dir = [&](float a) { return u * std::sin(a) + v * std::cos(a); };
        for (int i = 0; i < sides; ++i) {
            const float a0 = phase + kTau * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = phase + kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
            const Vec3 out = dir((a0 + a1) * 0.5f);
            const Vec3 b0 = p0 + dir(a0) * r0, b1 = p0 + dir(a1) * r0;
            const Vec3 t0 = p1 + dir(a0) * r1, t1 = p1 + dir(a1) * r1;
            if (r0 > 0.0f && r1 > 0.0f) {
                quad(b0, b1, t1, t0, out);
            } else if (r0 > 0.0f) {
                tri(b0, b1, p1, out);
            } else {
                tri(t0, t1, p0, out);
            }
            if (r0 > 0.0f) tri(p0, b0, b1, -axis);
            if (r1 > 0.0f) tri(p1, t0, t1, axis);
        }
    }

    // A lumpy low-poly ball: an icosahedron split `levels` times, its radius waved by up to
    // `wobble` so that bushes do not look machined. Faces turned further down than `lowest`
    // (the y of their outward direction) are left out: nobody sees under a bush, and every
    // triangle of a plant is drawn thousands of times.
    void ball(Vec3 centre, Vec3 radii, int levels, float wobble = 0.0f, float lowest = -1.0f) {
        auto place = [&](Vec3 d) { return centre + d * radii * waved(d, wobble); };
        std::function<void(Vec3, Vec3, Vec3, int)> split = [&](Vec3 a, Vec3 b, Vec3 c, int depth) {
            if (depth == 0) {
                const Vec3 pa = place(a), pb = place(b), pc = place(c);
                if (glm::normalize(a + b + c).y < lowest) return;
                tri(pa, pb, pc, (pa + pb + pc) / 3.0f - centre);
                return;
            }
            const Vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c),
                       ca = glm::normalize(c + a);
            split(a, ab, ca, depth - 1);
            split(ab, b, bc, depth - 1);
            split(ca, bc, c, depth - 1);
            split(ab, bc, ca, depth - 1);
        };
        for (const auto& face : kIcoFaces)
            split(glm::normalize(kIcoCorners[face[0]]), glm::normalize(kIcoCorners[face[1]]),
                  glm::normalize(kIcoCorners[face[2]]), levels);
    }

    // The ball lit round, its corners shared. Faces turned further down than `lowest` (the y
    // of their outward direction) are left out, as ball() leaves them.
    void roundBall(const RoundBall& ball, float lowest) {
        for (const auto& face : kIcoFaces) {
            const int a = face[0], b = face[1], c = face[2];
            const Vec3 mid = (ball.at[a] + ball.at[b] + ball.at[c]) / 3.0f - ball.centre;
            if (glm::normalize(mid).y < lowest) continue;
            roundTri(ball.at[a], ball.at[b], ball.at[c], ball.normal[a], ball.normal[b],
                     ball.normal[c], mid);
        }
    }

    // A slab of a star-shaped outline in the x-y plane, `depth` thick along z round z = 0,
    // then placed by m.
    void prism(const std::vector<Vec2>& outline, float depth, const Mat4& m) {
        if (outline.size() < 3) return;
        Vec2 c(0.0f);
        for (const Vec2& p : outline)
            c += p;
        c /= static_cast<float>(outline.size());
        const float h = depth * 0.5f;
        MeshBuilder p;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            p.tri({c, h}, {a, h}, {b, h}, {0, 0, 1});
            p.tri({c, -h}, {a, -h}, {b, -h}, {0, 0, -1});
            Vec2 n(b.y - a.y, a.x - b.x);
            if (glm::dot(n, (a + b) * 0.5f - c) < 0.0f) n = -n;
            p.quad({a, h}, {b, h}, {b, -h}, {a, -h}, {n, 0.0f});
        }
        append(p, m);
    }

    // Moves every vertex by m (a positive scale, so windings hold) and takes the result.
    std::unique_ptr<Mesh> finish(std::string name, const Mat4& m = Mat4(1.0f)) {
        auto out = std::make_unique<Mesh>();
        out->name = std::move(name);
        // Moved triangle by triangle; the halves of a flat quad keep one facing.
        MeshBuilder moved;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        for (size_t t = 0; t < mBorrow.size(); ++t) {
            auto at = [&](size_t k) { return Vec3(m * Vec4(mMesh.positions[3 * t + k], 1.0f)); };
            if (mBorrow[t].round) {
                auto normal = [&](size_t k) {
                    return glm::normalize(normalMatrix * mMesh.normals[3 * t + k]);
                };
                // Already wound outward, and a positive scale keeps windings: the corners'
                // normals would not do as a hint, as a squeeze can turn them past a right angle.
                moved.roundTri(at(0), at(1), at(2), normal(0), normal(1), normal(2),
                               glm::cross(at(1) - at(0), at(2) - at(0)));
            } else {
                moved.raw(at(0), at(1), at(2), mBorrow[t].back, mBorrow[t].sign);
            }
        }
        // Corners that agree in position and normal to the bit are one vertex: the driver
        // shades each index once per instance, and a plant is drawn thousands of times.
        const Mesh& src = moved.mMesh;
        std::unordered_map<std::array<std::uint32_t, 6>, std::uint32_t, BitsHash> seen;
        seen.reserve(src.positions.size());
        for (const std::uint32_t i : src.indices) {
            const Vec3 p = src.positions[i], n = src.normals[i];
            std::array<std::uint32_t, 6> key{};
            std::memcpy(key.data(), &p, sizeof p);
            std::memcpy(key.data() + 3, &n, sizeof n);
            const auto next = static_cast<std::uint32_t>(out->positions.size());
            const auto [at, added] = seen.emplace(key, next);
            if (added) {
                out->positions.push_back(p);
                out->normals.push_back(n);
            }
            out->indices.push_back(at->second);
        }
        out->recomputeBounds();
        return out;
    }

  private:
    static Vec3 facing(Vec3 a, Vec3 b, Vec3 c) {
        // The plant spaces are squeezed hard (the tulip's by 18 along one axis): normalise by
        // hand rather than with a cut-off that tiny faces would fall under.
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        return len > 0.0f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    }
    // A triangle facing its own way, or with back > 0 taking the facing (times sign) of the
    // triangle that many before it: the halves of a flat quad, whose shared corners then weld.
    void raw(Vec3 a, Vec3 b, Vec3 c, int back = 0, float sign = 1.0f) {
        const Vec3 n =
            back > 0 ? sign * mMesh.normals[mMesh.positions.size() - 3 * back] : facing(a, b, c);
        mBorrow.push_back({back, sign, false});
        const auto base = static_cast<std::uint32_t>(mMesh.positions.size());
        for (const Vec3& p : {a, b, c}) {
            mMesh.positions.push_back(p);
            mMesh.normals.push_back(n);
        }
        mMesh.indices.insert(mMesh.indices.end(), {base, base + 1, base + 2});
    }

    struct Borrow {
        int back;
        float sign;
        bool round;  // corners with normals of their own (roundTri)
    };
    Mesh mMesh;
    std::vector<Borrow> mBorrow;  // one per triangle
};

inline Vec3 around(float degrees, float radius, float y) {
    const float a = degrees * engine::kDeg2Rad;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

}  // namespace game::shapes
