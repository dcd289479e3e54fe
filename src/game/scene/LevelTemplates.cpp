#include "game/scene/LevelTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/actors/Box.h"
#include "game/match/Logic.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The controller's draw transform of each kind (from its plant table): scale, Euler angles and
// the offset from the plant's ground point. Each mesh is designed standing on the ground in
// plain units and then carried back through its kind's transform, so that the controller's
// draw puts it where it was designed.
struct Pose {
    Vec3 scale;
    Vec3 rotation;
    Vec3 offset;
    Mat4 matrix() const { return engine::trs(offset, rotation, scale); }
};
const Pose kPoses[kPlantDrawKinds] = {
    {{0.2f, 1.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
    {Vec3(57.85181f, 73.242f, 2.216772f) * 0.25f,
     {90.0f, 0.0f, 0.0f},
     Vec3(-0.05827f, 5.4f, -0.0387f) * 0.25f},
    {{0.2f, 1.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
    {Vec3(0.5f), {0.0f, 0.0f, 0.0f}, {0.0f, 0.375f, 0.0f}},
};
const char* const kPlantMeshNames[kPlantDrawKinds] = {"LevelGrass", "LevelTulip", "LevelBush",
                                                      "LevelGem"};
const char* const kFenceTemplate = "LevelFence";
const char* const kBoxTemplate = "Box";

constexpr float kTau = 2.0f * engine::kPi;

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
constexpr float kGolden = 1.6180340f;
const Vec3 kIcoCorners[12] = {{-1, kGolden, 0}, {1, kGolden, 0}, {-1, -kGolden, 0},
                              {1, -kGolden, 0}, {0, -1, kGolden}, {0, 1, kGolden},
                              {0, -1, -kGolden}, {0, 1, -kGolden}, {kGolden, 0, -1},
                              {kGolden, 0, 1}, {-kGolden, 0, -1}, {-kGolden, 0, 1}};
const int kIcoFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
float waved(Vec3 d, float wobble) {
    return 1.0f + wobble * (std::sin(7.1f * d.x + 2.3f) * std::cos(5.3f * d.z + 1.1f) +
                            0.5f * std::sin(6.7f * d.y));
}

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

    // The same lumpy icosahedron as ball() at no split, lit round: its twelve corners are
    // shared by the faces that meet there, each with the average facing of those faces, so
    // that the driver shades 12 corners where the faceted ball has 60. Faces turned further
    // down than `lowest` are left out, as ball() leaves them.
    void roundBall(Vec3 centre, Vec3 radii, float wobble, float lowest) {
        Vec3 dir[12], at[12], normal[12];
        for (int i = 0; i < 12; ++i) {
            dir[i] = glm::normalize(kIcoCorners[i]);
            at[i] = centre + dir[i] * radii * waved(dir[i], wobble);
            normal[i] = Vec3(0.0f);
        }
        // Every face counts toward its corners' normals, the left-out ones too, so that a
        // corner at the rim leans as it did on the whole ball.
        for (const auto& face : kIcoFaces) {
            const Vec3 a = at[face[0]], b = at[face[1]], c = at[face[2]];
            Vec3 n = glm::cross(b - a, c - a);
            if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0.0f) n = -n;
            for (const int k : face)
                normal[k] += n;
        }
        for (Vec3& n : normal)
            n = glm::normalize(n);
        for (const auto& face : kIcoFaces) {
            const int a = face[0], b = face[1], c = face[2];
            if (glm::normalize(dir[a] + dir[b] + dir[c]).y < lowest) continue;
            roundTri(at[a], at[b], at[c], normal[a], normal[b], normal[c],
                     (at[a] + at[b] + at[c]) / 3.0f - centre);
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
                moved.roundTri(at(0), at(1), at(2), normal(0), normal(1), normal(2),
                               normal(0) + normal(1) + normal(2));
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

Vec3 around(float degrees, float radius, float y) {
    const float a = degrees * engine::kDeg2Rad;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

// --- Plants, in plant space: the ground point at the origin, y up, plain units. ---

// Seven blades leaning out from a common root, bent once, 0.6 to 1 tall.
void grassTuft(MeshBuilder& b) {
    const float heights[7] = {0.95f, 0.7f, 0.85f, 0.6f, 1.0f, 0.75f, 0.82f};
    const float leans[7] = {0.15f, 0.22f, 0.12f, 0.24f, 0.09f, 0.2f, 0.17f};
    for (int i = 0; i < 7; ++i) {
        const float a = 360.0f * static_cast<float>(i) / 7.0f + (i % 2 ? 17.0f : 0.0f);
        const Vec3 dir = around(a, 1.0f, 0.0f);
        const Vec3 side = around(a + 90.0f, 1.0f, 0.0f);
        const float h = heights[i], lean = leans[i];
        const Vec3 base = dir * 0.025f;
        const Vec3 mid = dir * (0.025f + lean * 0.35f) + Vec3(0.0f, h * 0.55f, 0.0f);
        const Vec3 tip = dir * lean + Vec3(0.0f, h, 0.0f);
        const Vec3 b0 = base - side * 0.04f, b1 = base + side * 0.04f;
        const Vec3 m0 = mid - side * 0.027f, m1 = mid + side * 0.027f;
        b.faceQuad(b0, b1, m1, m0);
        b.face(m0, m1, tip);
    }
}

// A tall tulip: a closed cup with pointed petal tips on a stem, two folded leaves at its foot.
// The cup starts above y = 1.08, where its picture turns from stem green to petal red.
void tulip(MeshBuilder& b) {
    b.frustum({0.0f, 0.0f, 0.0f}, {0.015f, 1.12f, 0.0f}, 0.024f, 0.018f, 5);
    for (int i = 0; i < 2; ++i) {
        const float a = i == 0 ? 30.0f : 215.0f;
        const float h = i == 0 ? 0.58f : 0.46f;
        const Vec3 dir = around(a, 1.0f, 0.0f), side = around(a + 90.0f, 1.0f, 0.0f);
        const Vec3 root = dir * 0.02f + Vec3(0.0f, 0.02f, 0.0f);
        const Vec3 mid = dir * 0.09f + Vec3(0.0f, h * 0.45f, 0.0f);
        const Vec3 tip = dir * 0.25f + Vec3(0.0f, h, 0.0f);
        // The two halves rise a little off the midrib, a shallow V.
        const Vec3 l = mid - side * 0.085f + dir * 0.03f, r = mid + side * 0.085f + dir * 0.03f;
        b.sheet(root, mid, l);
        b.sheet(mid, tip, l);
        b.sheet(root, r, mid);
        b.sheet(mid, r, tip);
    }
    constexpr int kSides = 6;
    const float ys[4] = {1.09f, 1.15f, 1.25f, 1.34f};
    const float rs[4] = {0.04f, 0.115f, 0.14f, 0.118f};
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 360.0f * static_cast<float>(i) / kSides, a1 = a0 + 360.0f / kSides;
        const Vec3 out = around((a0 + a1) * 0.5f, 1.0f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            b.quad(around(a0, rs[k], ys[k]), around(a1, rs[k], ys[k]),
                   around(a1, rs[k + 1], ys[k + 1]), around(a0, rs[k + 1], ys[k + 1]), out);
        }
        b.tri({0.0f, 1.07f, 0.0f}, around(a0, rs[0], ys[0]), around(a1, rs[0], ys[0]), {0, -1, 0});
        // Petal tips, and the closed heart of the cup just below them.
        b.sheet(around(a0, rs[3], ys[3]), around(a1, rs[3], ys[3]),
                around((a0 + a1) * 0.5f, 0.095f, 1.42f));
        b.tri({0.0f, 1.32f, 0.0f}, around(a0, rs[3], 1.32f), around(a1, rs[3], 1.32f), {0, 1, 0});
    }
}

// A flowering bush: three lumps of leaves round a ball of blossom; the blossom stays inside
// the picture's square (0.2 across), the leaves outside it take the picture's green edge.
struct Lump {
    Vec3 centre, radii;
    float wobble;
};
std::array<Lump, 4> bushLumps() {
    std::array<Lump, 4> lumps{};
    for (int i = 0; i < 3; ++i)
        lumps[static_cast<size_t>(i)] = {
            around(20.0f + 120.0f * static_cast<float>(i), 0.125f, 0.13f), Vec3(0.13f), 0.07f};
    lumps[3] = {{0.0f, 0.3f, 0.0f}, {0.1f, 0.11f, 0.1f}, 0.04f};
    return lumps;
}

// The field's bush: the lumps lit round, their corners shared.
void bush(MeshBuilder& b) {
    for (const Lump& l : bushLumps())
        b.roundBall(l.centre, l.radii, l.wobble, -0.4f);
}

// The bush as first made, every facet flat with corners of its own: the reference the field's
// lighter bush is held to.
void facetedBush(MeshBuilder& b) {
    for (const Lump& l : bushLumps())
        b.ball(l.centre, l.radii, 0, l.wobble, -0.4f);
}

// A gem like the diamond on the reward counter: a square bipyramid stood on its point and
// drawn out upward, so that even from the steep level camera it turns with a diamond outline.
void gem(MeshBuilder& b) {
    const Vec3 top(0.0f, 1.25f, 0.0f), bottom(0.0f, 0.1f, 0.0f), mid(0.0f, 0.6f, 0.0f);
    for (int k = 0; k < 4; ++k) {
        const Vec3 g0 = around(90.0f * static_cast<float>(k), 0.38f, mid.y);
        const Vec3 g1 = around(90.0f * static_cast<float>(k + 1), 0.38f, mid.y);
        b.tri(g0, g1, top, (g0 + g1 + top) / 3.0f - mid);
        b.tri(g0, g1, bottom, (g0 + g1 + bottom) / 3.0f - mid);
    }
}

// --- Pictures ---

Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A picture of w x h pixels whose every pixel takes the colour of the plant-space point that
// the kind's transform puts it on; pixels stay opaque, so the field draws as opaque geometry.
std::unique_ptr<engine::Sprite> paint(int kind, int w, int h,
                                      const std::function<Color(Vec3)>& colourAt) {
    auto s = std::make_unique<engine::Sprite>();
    s->path = std::string("generated/") + kPlantMeshNames[kind];
    s->width = w;
    s->height = h;
    s->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const Mat4 pose = kPoses[kind].matrix();
    auto byte = [](float c) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // The renderer reads u = x + 0.5 and v = 0.5 - z, the first row at v = 0.
            const float lx = (static_cast<float>(col) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float lz = 0.5f - (static_cast<float>(row) + 0.5f) / static_cast<float>(h);
            const Color c = colourAt(Vec3(pose * Vec4(lx, 0.0f, lz, 1.0f)));
            std::uint8_t* px =
                &s->pixels[(static_cast<size_t>(row) * static_cast<size_t>(w) + col) * 4];
            px[0] = byte(c.r);
            px[1] = byte(c.g);
            px[2] = byte(c.b);
            px[3] = 255;
        }
    }
    return s;
}

float ground(Vec3 p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// --- Fence and box ---

std::unique_ptr<Mesh> fencePickets() {
    MeshBuilder b;
    constexpr int kPickets = 20;
    constexpr float step = kFenceSegmentLength / kPickets;
    const std::vector<Vec2> point = {{-0.085f, 0.0f}, {0.085f, 0.0f}, {0.0f, 0.11f}};
    for (int k = 0; k < kPickets; ++k) {
        const float x = -kFenceSegmentLength / 2.0f + step * (static_cast<float>(k) + 0.5f);
        b.box({x, 0.45f, -0.05f}, {0.17f, 0.86f, 0.05f});
        b.prism(point, 0.05f, engine::trs({x, 0.88f, -0.05f}, Vec3(0.0f), Vec3(1.0f)));
    }
    for (float y : {0.3f, 0.68f})
        b.box({0.0f, y, 0.0f}, {kFenceSegmentLength, 0.09f, 0.05f});
    return b.finish("LevelFencePickets");
}

// A post at each end; neighbouring segments share theirs, so the ring has one at every joint.
std::unique_ptr<Mesh> fencePosts() {
    MeshBuilder b;
    for (float x : {-kFenceSegmentLength / 2.0f, kFenceSegmentLength / 2.0f}) {
        b.box({x, 0.52f, 0.0f}, {0.17f, 1.04f, 0.17f});
        b.frustum({x, 1.04f, 0.0f}, {x, 1.16f, 0.0f}, 0.125f, 0.0f, 4, engine::kPi / 4.0f);
    }
    return b.finish("LevelFencePosts");
}

// Emblems face +z from z = 0, about 0.9 across.
std::unique_ptr<Mesh> boltMesh(float grow, float depth, const char* name) {
    MeshBuilder b;
    const Mat4 m = engine::trs({0.0f, 0.0f, depth / 2.0f}, Vec3(0.0f), {grow, grow, 1.0f});
    // Two overlapping convex pieces: the upper stroke slanting down to the left, and the
    // lower one, set off to the right, ending in the point.
    b.prism({{0.0f, 0.5f}, {0.3f, 0.5f}, {0.04f, 0.05f}, {-0.24f, 0.05f}}, depth, m);
    b.prism({{-0.08f, 0.05f}, {0.28f, 0.05f}, {-0.26f, -0.5f}}, depth, m);
    return b.finish(name);
}

std::unique_ptr<Mesh> starMesh(float grow, float depth, const char* name) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi * static_cast<float>(i) / 5.0f;
        const float r = (i % 2 ? 0.19f : 0.44f) * grow;
        outline.push_back({std::sin(a) * r, std::cos(a) * r - 0.02f});
    }
    MeshBuilder b;
    b.prism(outline, depth, engine::trs({0.0f, 0.0f, depth / 2.0f}, Vec3(0.0f), Vec3(1.0f)));
    return b.finish(name);
}

const Mesh* meshNamed(engine::Resources& res, const std::string& name,
                      const std::function<std::unique_ptr<Mesh>()>& make) {
    if (const Mesh* m = res.mesh(name)) return m;
    return res.registerMesh(make());
}

std::shared_ptr<engine::Material> sharedMaterial(engine::Resources& res, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->shader = res.shader(c.a < 1.0f ? "transparent" : "opaque");
    m->color = c;
    return m;
}

void part(engine::GameObject& parent, const char* name, const Mesh* mesh,
          const std::shared_ptr<engine::Material>& material, Vec3 pos, Vec3 scale,
          Vec3 euler = Vec3(0.0f)) {
    engine::GameObject* o = parent.scene().createObject(name, &parent);
    o->transform().localPosition = pos;
    o->transform().localEulerAngles = euler;
    o->transform().localScale = scale;
    auto& r = o->addComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    r.castShadows = false;
}

struct BoxLook {
    const char* name;
    std::shared_ptr<engine::Material> body, frame, emblem, emblemEdge;
};

// What a box type wears on each face and on its lid.
enum class Emblem { Bolt, Star, Clock };

}  // namespace

const engine::Material* LevelLooks::addMaterial(std::unique_ptr<engine::Material> material,
                                                std::unique_ptr<engine::Sprite> picture) {
    if (picture) mPictures.push_back(std::move(picture));
    mMaterials.push_back(std::move(material));
    return mMaterials.back().get();
}

std::unique_ptr<Mesh> makePlantMesh(int drawKind) {
    if (drawKind < 0 || drawKind >= kPlantDrawKinds) return nullptr;
    MeshBuilder b;
    switch (drawKind) {
        case 0:
            grassTuft(b);
            break;
        case 1:
            tulip(b);
            break;
        case 2:
            bush(b);
            break;
        default:
            gem(b);
            break;
    }
    auto mesh = b.finish(kPlantMeshNames[drawKind], glm::inverse(kPoses[drawKind].matrix()));
    // A tuft is nothing but blades.
    mesh->twoSided = drawKind == 0;
    return mesh;
}

std::unique_ptr<Mesh> makeFacetedBushMesh() {
    MeshBuilder b;
    facetedBush(b);
    return b.finish("LevelBushFaceted", glm::inverse(kPoses[2].matrix()));
}

std::unique_ptr<engine::Sprite> makePlantPicture(int drawKind) {
    switch (drawKind) {
        case 0: {
            // Dark at the root, sunlit toward the tips.
            const Color root = ui::rgb(28, 104, 40), tip = ui::rgb(96, 178, 44);
            return paint(0, 32, 32,
                         [=](Vec3 p) { return mix(root, tip, smooth(0.02f, 0.095f, ground(p))); });
        }
        case 1: {
            const Color stem = ui::rgb(52, 140, 48), low = ui::rgb(196, 24, 58),
                        high = ui::rgb(255, 92, 96);
            return paint(1, 4, 64, [=](Vec3 p) {
                if (p.y < 1.085f) return stem;
                return mix(low, high, smooth(1.1f, 1.42f, p.y));
            });
        }
        case 2: {
            // Blossom inside the square; leaves at its rim, so that all outside it is leaf green.
            const Color leaf = ui::rgb(38, 124, 62), petal = ui::rgb(255, 112, 178),
                        light = ui::rgb(255, 196, 226);
            const Vec2 florets[7] = {{0.0f, 0.0f},      {0.05f, 0.03f},    {-0.048f, 0.035f},
                                     {-0.01f, -0.055f}, {0.045f, -0.045f}, {-0.055f, -0.02f},
                                     {0.012f, 0.062f}};
            return paint(2, 64, 64, [=](Vec3 p) {
                const float r = ground(p);
                if (r > 0.094f) return leaf;
                Color c = petal;
                for (const Vec2& f : florets) {
                    const float d = glm::length(Vec2(p.x, p.z) - f);
                    if (d < 0.018f) c = mix(light, petal, d / 0.018f);
                }
                return mix(c, leaf, smooth(0.088f, 0.094f, r));
            });
        }
        case 3: {
            // A glint at the points, deep blue toward the girdle.
            const Color shine = ui::rgb(220, 252, 255), body = ui::rgb(40, 200, 255),
                        rim = ui::rgb(22, 104, 226);
            return paint(3, 32, 32, [=](Vec3 p) {
                const float r = ground(p);
                return r < 0.08f ? mix(shine, body, smooth(0.0f, 0.08f, r))
                                 : mix(body, rim, smooth(0.1f, 0.25f, r));
            });
        }
        default:
            return nullptr;
    }
}

engine::ObjectTemplate levelFenceTemplate(engine::Resources& res) {
    const Mesh* pickets = meshNamed(res, "LevelFencePickets", fencePickets);
    const Mesh* posts = meshNamed(res, "LevelFencePosts", fencePosts);
    auto white = sharedMaterial(res, ui::rgb(244, 241, 234));
    auto wood = sharedMaterial(res, ui::rgb(196, 150, 104));
    return {kFenceTemplate, [=](engine::GameObject& root) {
                part(root, "Pickets", pickets, white, Vec3(0.0f), Vec3(1.0f));
                part(root, "Posts", posts, wood, Vec3(0.0f), Vec3(1.0f));
            }};
}

engine::ObjectTemplate boxTemplate(engine::Resources& res) {
    const Mesh* cube = res.mesh("box");
    const Mesh* cylinder = res.mesh("cylinder");
    const Mesh* disc = res.mesh("disc");
    const Mesh* bolt = meshNamed(res, "BoxBolt", [] { return boltMesh(1.0f, 0.06f, "BoxBolt"); });
    const Mesh* boltEdge =
        meshNamed(res, "BoxBoltEdge", [] { return boltMesh(1.14f, 0.035f, "BoxBoltEdge"); });
    const Mesh* star = meshNamed(res, "BoxStar", [] { return starMesh(1.0f, 0.06f, "BoxStar"); });
    const Mesh* starEdge =
        meshNamed(res, "BoxStarEdge", [] { return starMesh(1.16f, 0.035f, "BoxStarEdge"); });
    auto shadow = sharedMaterial(res, {0.0f, 0.0f, 0.0f, 0.22f});
    auto face = sharedMaterial(res, ui::rgb(252, 250, 240));
    auto hands = sharedMaterial(res, ui::rgb(34, 42, 64));
    // Types 1 to 3: speed, score, time.
    const std::array<BoxLook, 3> looks = {{
        {"Speed", sharedMaterial(res, ui::rgb(255, 132, 24)),
         sharedMaterial(res, ui::rgb(196, 78, 12)), sharedMaterial(res, ui::rgb(255, 240, 120)),
         sharedMaterial(res, ui::rgb(150, 52, 8))},
        {"Score", sharedMaterial(res, ui::rgb(160, 84, 236)),
         sharedMaterial(res, ui::rgb(102, 44, 178)), sharedMaterial(res, ui::rgb(255, 214, 48)),
         sharedMaterial(res, ui::rgb(84, 28, 140))},
        {"Time", sharedMaterial(res, ui::rgb(56, 156, 250)),
         sharedMaterial(res, ui::rgb(28, 96, 206)), sharedMaterial(res, ui::rgb(255, 210, 60)),
         sharedMaterial(res, ui::rgb(20, 64, 150))},
    }};
    const Emblem emblems[3] = {Emblem::Bolt, Emblem::Star, Emblem::Clock};

    return {
        kBoxTemplate, [=](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            auto& box = root.addComponent<Box>();
            for (size_t t = 0; t < looks.size(); ++t) {
                const BoxLook& l = looks[t];
                // The look turns about its own y; everything in it stands on y = 0.
                engine::GameObject* look = scene.createObject(l.name, &root);
                look->transform().localScale = Vec3(1.1f);  // a 1.6 crate
                part(*look, "Shadow", disc, shadow, {0.0f, 0.01f, 0.0f}, {2.1f, 1.0f, 2.1f});
                part(*look, "Body", cube, l.body, {0.0f, 0.73f, 0.0f}, Vec3(1.3f));
                // The crate's frame: corner posts, then the rims round the foot and the lid.
                for (float x : {-0.65f, 0.65f})
                    for (float z : {-0.65f, 0.65f})
                        part(*look, "Post", cube, l.frame, {x, 0.73f, z}, {0.18f, 1.46f, 0.18f});
                for (float y : {0.09f, 1.37f}) {
                    for (float s : {-0.65f, 0.65f}) {
                        part(*look, "Rim", cube, l.frame, {0.0f, y, s}, {1.3f, 0.18f, 0.18f});
                        part(*look, "Rim", cube, l.frame, {s, y, 0.0f}, {0.18f, 0.18f, 1.3f});
                    }
                }
                // One emblem on every side and on the lid.
                const std::pair<Vec3, Vec3> faces[5] = {
                    {{0.0f, 0.73f, 0.65f}, {0.0f, 0.0f, 0.0f}},
                    {{0.0f, 0.73f, -0.65f}, {0.0f, 180.0f, 0.0f}},
                    {{0.65f, 0.73f, 0.0f}, {0.0f, 90.0f, 0.0f}},
                    {{-0.65f, 0.73f, 0.0f}, {0.0f, -90.0f, 0.0f}},
                    {{0.0f, 1.38f, 0.0f}, {-90.0f, 0.0f, 0.0f}},
                };
                for (const auto& [pos, euler] : faces) {
                    engine::GameObject* e = scene.createObject("Emblem", look);
                    e->transform().localPosition = pos;
                    e->transform().localEulerAngles = euler;
                    switch (emblems[t]) {
                        case Emblem::Bolt:
                            part(*e, "Edge", boltEdge, l.emblemEdge, Vec3(0.0f), Vec3(1.0f));
                            part(*e, "Bolt", bolt, l.emblem, Vec3(0.0f), Vec3(1.0f));
                            break;
                        case Emblem::Star:
                            part(*e, "Edge", starEdge, l.emblemEdge, Vec3(0.0f), Vec3(1.0f));
                            part(*e, "Star", star, l.emblem, Vec3(0.0f), Vec3(1.0f));
                            break;
                        case Emblem::Clock:
                            // Cylinders stand along y: tip them over to face +z.
                            part(*e, "Rim", cylinder, l.emblem, {0.0f, 0.0f, 0.02f},
                                 {0.92f, 0.04f, 0.92f}, {90.0f, 0.0f, 0.0f});
                            part(*e, "Face", cylinder, face, {0.0f, 0.0f, 0.035f},
                                 {0.76f, 0.04f, 0.76f}, {90.0f, 0.0f, 0.0f});
                            part(*e, "Hour", cube, hands, {0.09f, 0.0f, 0.065f},
                                 {0.2f, 0.07f, 0.03f});
                            part(*e, "Minute", cube, hands, {0.0f, 0.13f, 0.07f},
                                 {0.06f, 0.28f, 0.03f});
                            part(*e, "Pin", cylinder, l.emblemEdge, {0.0f, 0.0f, 0.075f},
                                 {0.1f, 0.03f, 0.1f}, {90.0f, 0.0f, 0.0f});
                            break;
                    }
                }
                box.shows.push_back(look);
                look->setActive(false);
            }
        }};
}

LevelLooks& buildLevelLooks(engine::Scene& scene) {
    for (engine::Component* c : scene.components()) {
        if (auto* existing = dynamic_cast<LevelLooks*>(c)) return *existing;
    }
    engine::Resources& res = scene.resources();
    auto& looks = scene.createObject("LevelLooks")->addComponent<LevelLooks>();
    for (int k = 0; k < kPlantDrawKinds; ++k) {
        looks.meshes.push_back(
            meshNamed(res, kPlantMeshNames[k], [k] { return makePlantMesh(k); }));
        auto material = std::make_unique<engine::Material>();
        material->shader = res.shader("opaque");
        auto picture = makePlantPicture(k);
        material->texture = picture.get();
        looks.materials.push_back(looks.addMaterial(std::move(material), std::move(picture)));
    }
    if (!res.findTemplate(kFenceTemplate)) res.registerTemplate(levelFenceTemplate(res));
    if (!res.findTemplate(kBoxTemplate)) res.registerTemplate(boxTemplate(res));
    return looks;
}

void wireLevelLooks(engine::Scene& scene, Logic& logic) {
    LevelLooks& looks = buildLevelLooks(scene);
    // The fence ring stands 3 units outside the soil: a verge of mown grass under the field,
    // scaled with it, keeps the fence and the field's edge from standing over the sky.
    if (logic.levelMap && !looks.verge) {
        engine::GameObject* o = scene.createObject("Verge", &logic.levelMap->gameObject());
        o->transform().localPosition = {0.0f, -0.06f, 0.0f};
        o->transform().localScale = {18.0f, 0.1f, 18.0f};
        auto& r = o->addComponent<engine::MeshRenderer>();
        r.mesh = scene.resources().mesh("box");
        r.material = sharedMaterial(scene.resources(), ui::rgb(92, 158, 80));
        r.castShadows = false;
        looks.verge = o;
    }
    logic.levelMeshes = looks.meshes;
    logic.levelMaterials = looks.materials;
    logic.fenceTemplate = scene.resources().findTemplate(kFenceTemplate);
    logic.boxTemplate = scene.resources().findTemplate(kBoxTemplate);
}

}  // namespace game
