#include "engine/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>

namespace engine {
namespace {

std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Adds a triangle with its own flat normal (a, b, c counter-clockwise seen from outside in a
// left-handed frame means clockwise in a right-handed one; we just use the geometric normal).
void tri(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = normalizedOrZero(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Quad a-b-c-d wound so that its normal points along outward.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) {
        std::swap(b, d);
    }
    tri(m, a, b, c);
    tri(m, a, c, d);
}

void orientedTri(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    tri(m, a, b, c);
}

void makeBox(Mesh& m) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vec3 n(0.0f);
            n[axis] = static_cast<float>(sign);
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 corners[4];
            const float su[4] = {-h, h, h, -h}, sv[4] = {-h, -h, h, h};
            for (int k = 0; k < 4; ++k) {
                corners[k] = n * h;
                corners[k][u] = su[k];
                corners[k][v] = sv[k];
            }
            quad(m, corners[0], corners[1], corners[2], corners[3], n);
        }
    }
}

constexpr int kSides = 16;

Vec3 ring(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

void makeCylinder(Mesh& m, float topRadius) {
    const float r = 0.5f, y0 = -0.5f, y1 = 0.5f;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2 * kPi * i / kSides, a1 = 2 * kPi * (i + 1) / kSides;
        const Vec3 out = ring((a0 + a1) / 2, 1, 0);
        const Vec3 b0 = ring(a0, r, y0), b1 = ring(a1, r, y0);
        const Vec3 t0 = ring(a0, topRadius, y1), t1 = ring(a1, topRadius, y1);
        if (topRadius > 0) {
            quad(m, b0, b1, t1, t0, out + Vec3(0, 0.0f, 0));
            orientedTri(m, Vec3(0, y1, 0), t0, t1, Vec3(0, 1, 0));
        } else {
            orientedTri(m, b0, b1, Vec3(0, y1, 0), out);
        }
        orientedTri(m, Vec3(0, y0, 0), b0, b1, Vec3(0, -1, 0));
    }
}

void makeSphere(Mesh& m) {
    const int rings = 8;
    for (int j = 0; j < rings; ++j) {
        const float p0 = kPi * j / rings - kPi / 2, p1 = kPi * (j + 1) / rings - kPi / 2;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 2 * kPi * i / kSides, a1 = 2 * kPi * (i + 1) / kSides;
            auto pt = [](float a, float p) {
                return ring(a, 0.5f * std::cos(p), 0.5f * std::sin(p));
            };
            const Vec3 a = pt(a0, p0), b = pt(a1, p0), c = pt(a1, p1), d = pt(a0, p1);
            const Vec3 out = normalizedOrZero(a + b + c + d);
            if (j == 0) {
                orientedTri(m, a, c, d, out);
            } else if (j == rings - 1) {
                orientedTri(m, a, b, c, out);
            } else {
                quad(m, a, b, c, d, out);
            }
        }
    }
}

void makeDisc(Mesh& m) {
    for (int i = 0; i < kSides * 2; ++i) {
        const float a0 = kPi * i / kSides, a1 = kPi * (i + 1) / kSides;
        orientedTri(m, Vec3(0), ring(a0, 0.5f, 0), ring(a1, 0.5f, 0), Vec3(0, 1, 0));
    }
}

void makeQuad(Mesh& m) {
    quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vec3(0, 1, 0));
}

void makeArrow(Mesh& m) {
    const Vec3 up(0, 1, 0);
    // Shaft from z = -0.5 to 0.1, head from 0.1 to 0.5.
    quad(m, {-0.12f, 0, -0.5f}, {0.12f, 0, -0.5f}, {0.12f, 0, 0.1f}, {-0.12f, 0, 0.1f}, up);
    orientedTri(m, {-0.35f, 0, 0.1f}, {0.35f, 0, 0.1f}, {0, 0, 0.5f}, up);
}

}  // namespace

void Mesh::recomputeBounds() {
    if (positions.empty()) {
        localBounds = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    localBounds = Bounds::fromMinMax(lo, hi);
}

std::unique_ptr<Mesh> makeProceduralMesh(std::string_view name) {
    auto m = std::make_unique<Mesh>();
    m->name = std::string(name);
    if (name == "box") {
        makeBox(*m);
    } else if (name == "cylinder") {
        makeCylinder(*m, 0.5f);
    } else if (name == "cone") {
        makeCylinder(*m, 0.0f);
    } else if (name == "sphere") {
        makeSphere(*m);
    } else if (name == "disc") {
        makeDisc(*m);
    } else if (name == "quad") {
        makeQuad(*m);
    } else if (name == "arrow") {
        makeArrow(*m);
    } else {
        return nullptr;
    }
    m->id = nextMeshId();
    m->recomputeBounds();
    return m;
}

std::unique_ptr<Mesh> makeBoxFrame(std::string name, float opening) {
    auto m = std::make_unique<Mesh>();
    m->name = std::move(name);
    const float h = 0.5f;
    const float in = 0.5f * std::clamp(std::isfinite(opening) ? opening : 0.5f, 0.01f, 0.99f);
    // Round the four sides: each side's band of the top and the bottom (trapezoids meeting
    // corner to corner, so no corner lies on another triangle's edge) and its outer and inner
    // walls.
    const Vec3 outs[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int side = 0; side < 4; ++side) {
        const Vec3 out = outs[side], along = outs[(side + 1) % 4];
        auto at = [&](float reach, float width, float y) {
            return out * reach + along * width + Vec3(0.0f, y, 0.0f);
        };
        const Vec3 up(0.0f, 1.0f, 0.0f);
        quad(*m, at(h, -h, h), at(h, h, h), at(in, in, h), at(in, -in, h), up);
        quad(*m, at(h, -h, -h), at(h, h, -h), at(in, in, -h), at(in, -in, -h), -up);
        quad(*m, at(h, -h, -h), at(h, h, -h), at(h, h, h), at(h, -h, h), out);
        quad(*m, at(in, -in, -h), at(in, in, -h), at(in, in, h), at(in, -in, h), -out);
    }
    m->id = nextMeshId();
    m->recomputeBounds();
    return m;
}

std::uint64_t Mesh::newId() {
    return nextMeshId();
}

namespace {

// A closed convex solid: every edge is shared by two triangles and every vertex lies on or
// behind every triangle's plane. Only then does "behind every plane" mean "inside".
bool isConvexSolid(const Mesh& m) {
    if (m.indices.size() < 12 || m.indices.size() % 3 != 0) return false;
    const Vec3 size = m.localBounds.size;
    const float eps = 1e-4f * std::max({size.x, size.y, size.z, 1e-6f});
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]];
        const Vec3 n = normalizedOrZero(
            glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a));
        if (n == Vec3(0.0f)) continue;
        const float side = glm::dot(n, m.normals[m.indices[t]]) < 0.0f ? -1.0f : 1.0f;
        for (const Vec3& p : m.positions)
            if (side * glm::dot(n, p - a) > eps) return false;
    }
    // Corners meet up to rounding (a ring's last corner is computed from 2 pi, its first from 0).
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    auto key = [eps](const Vec3& v) {
        const Vec3 q = glm::round(v / eps);
        return std::array<long, 3>{static_cast<long>(q.x), static_cast<long>(q.y),
                                   static_cast<long>(q.z)};
    };
    for (size_t t = 0; t < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            auto u = key(m.positions[m.indices[t + e]]);
            auto v = key(m.positions[m.indices[t + (e + 1) % 3]]);
            if (v < u) std::swap(u, v);
            ++edges[{u, v}];
        }
    return std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 2; });
}

struct Plane {
    Vec3 n;
    float d;  // n . p + d > 0: outside
};

// A merged piece that is a closed convex solid, in the merged mesh's space.
struct Solid {
    size_t firstIndex, endIndex;  // its own triangles in the merged indices
    std::vector<Plane> planes;
    Vec3 lo, hi;
    float eps;

    bool holdsStrictly(const Vec3& p) const {
        if (glm::any(glm::lessThanEqual(p, lo)) || glm::any(glm::greaterThanEqual(p, hi)))
            return false;
        for (const Plane& pl : planes)
            if (glm::dot(pl.n, p) + pl.d > -eps) return false;
        return true;
    }
};

// Triangles wholly inside another opaque solid of the same mesh can never be seen; on a software
// renderer every triangle sent costs, seen or not. A solid is convex, so a triangle whose three
// corners lie strictly inside it lies inside it.
void dropHiddenTriangles(Mesh& m, const std::vector<Solid>& solids) {
    if (solids.empty()) return;
    std::vector<std::uint32_t> kept;
    kept.reserve(m.indices.size());
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const bool hidden = std::any_of(solids.begin(), solids.end(), [&](const Solid& s) {
            return (t < s.firstIndex || t >= s.endIndex) && s.holdsStrictly(a) &&
                   s.holdsStrictly(b) && s.holdsStrictly(c);
        });
        if (!hidden) kept.insert(kept.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    }
    m.indices = std::move(kept);
    // Vertices only the dropped triangles used go too.
    std::vector<std::uint32_t> remap(m.positions.size(), UINT32_MAX);
    Mesh packed;
    for (std::uint32_t& i : m.indices) {
        if (remap[i] == UINT32_MAX) {
            remap[i] = static_cast<std::uint32_t>(packed.positions.size());
            packed.positions.push_back(m.positions[i]);
            packed.normals.push_back(m.normals[i]);
            packed.colors.push_back(m.colors[i]);
        }
        i = remap[i];
    }
    m.positions = std::move(packed.positions);
    m.normals = std::move(packed.normals);
    m.colors = std::move(packed.colors);
}

}  // namespace

std::unique_ptr<Mesh> mergeMeshes(std::string name, const std::vector<MeshPiece>& pieces) {
    auto out = std::make_unique<Mesh>();
    out->name = std::move(name);
    std::map<const Mesh*, bool> convex;
    std::vector<Solid> solids;
    for (const MeshPiece& p : pieces) {
        if (!p.mesh || p.mesh->positions.empty() ||
            p.mesh->normals.size() != p.mesh->positions.size())
            continue;
        bool usable = std::all_of(p.mesh->indices.begin(), p.mesh->indices.end(),
                                  [&](std::uint32_t i) { return i < p.mesh->positions.size(); });
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                usable = usable && std::isfinite(p.matrix[c][r]);
        if (!usable) continue;
        // Normals go through the cofactor matrix (the inverse transpose up to a factor), as the
        // renderer does for whole objects, turned outward again for a mirroring matrix.
        const glm::mat3 m(p.matrix);
        const glm::mat3 cof(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
        const float s = glm::dot(m[0], cof[0]) < 0.0f ? -1.0f : 1.0f;
        const auto base = static_cast<std::uint32_t>(out->positions.size());
        const size_t firstIndex = out->indices.size();
        for (size_t i = 0; i < p.mesh->positions.size(); ++i) {
            out->positions.push_back(Vec3(p.matrix * Vec4(p.mesh->positions[i], 1.0f)));
            out->normals.push_back(normalizedOrZero(s * (cof * p.mesh->normals[i])));
            out->colors.push_back(p.color);
        }
        // A mirroring matrix turns the winding over too: swap two corners to keep faces outward.
        const auto& in = p.mesh->indices;
        for (size_t t = 0; t + 2 < in.size(); t += 3) {
            out->indices.push_back(base + in[t]);
            out->indices.push_back(base + in[s < 0.0f ? t + 2 : t + 1]);
            out->indices.push_back(base + in[s < 0.0f ? t + 1 : t + 2]);
        }
        auto known = convex.find(p.mesh);
        if (known == convex.end()) known = convex.emplace(p.mesh, isConvexSolid(*p.mesh)).first;
        if (!known->second) continue;
        Solid solid{firstIndex, out->indices.size(), {}, Vec3(0.0f), Vec3(0.0f), 0.0f};
        solid.lo = solid.hi = out->positions[base];
        for (size_t i = base; i < out->positions.size(); ++i) {
            solid.lo = glm::min(solid.lo, out->positions[i]);
            solid.hi = glm::max(solid.hi, out->positions[i]);
        }
        const Vec3 size = solid.hi - solid.lo;
        solid.eps = 1e-3f * std::max({size.x, size.y, size.z});
        for (size_t t = firstIndex; t < out->indices.size(); t += 3) {
            const Vec3 a = out->positions[out->indices[t]];
            Vec3 n = normalizedOrZero(glm::cross(out->positions[out->indices[t + 1]] - a,
                                                 out->positions[out->indices[t + 2]] - a));
            if (glm::dot(n, out->normals[out->indices[t]]) < 0.0f) n = -n;
            if (n != Vec3(0.0f)) solid.planes.push_back(Plane{n, -glm::dot(n, a)});
        }
        solids.push_back(std::move(solid));
    }
    if (out->positions.empty()) return nullptr;
    dropHiddenTriangles(*out, solids);
    out->id = nextMeshId();
    out->recomputeBounds();
    return out;
}

}  // namespace engine
