#include "game/scene/Outskirts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr Vec3 kUp(0.0f, 1.0f, 0.0f);

// A small seeded scatter of its own, so the game's random numbers never move.
class Scatter {
  public:
    explicit Scatter(std::uint32_t seed) : mState(seed * 2654435761u + 1u) {}
    float next() {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<float>(mState >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

  private:
    std::uint32_t mState;
};

// Flat-shaded, coloured triangles, each turned to face its outward side.
class Sketch {
  public:
    void tri(Vec3 a, Vec3 b, Vec3 c, Color color, Vec3 outward) {
        Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (!(len > 0.0f)) return;
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        n /= len;
        const auto base = static_cast<std::uint32_t>(mMesh->positions.size());
        for (const Vec3& p : {a, b, c}) {
            mMesh->positions.push_back(p);
            mMesh->normals.push_back(n);
            mMesh->colors.push_back(color);
        }
        mMesh->indices.insert(mMesh->indices.end(), {base, base + 1, base + 2});
    }
    // Corners in order round the quad.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec3 outward) {
        tri(a, b, c, color, outward);
        tri(a, c, d, color, outward);
    }
    // A patch of ground at height y, facing up.
    void ground(float x0, float z0, float x1, float z1, float y, Color color) {
        quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, color, kUp);
    }
    // A box standing on y = lo.y; its bottom is never seen and is left out.
    void block(Vec3 lo, Vec3 hi, Color color) {
        const Color side{color.r * 0.86f, color.g * 0.86f, color.b * 0.86f, 1.0f};
        ground(lo.x, lo.z, hi.x, hi.z, hi.y, color);
        quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, side,
             {0, 0, -1});
        quad({hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, side,
             {0, 0, 1});
        quad({lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, side,
             {-1, 0, 0});
        quad({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, side,
             {1, 0, 0});
    }
    // A four-sided roof over the box lo..hi's top.
    void roof(Vec3 lo, Vec3 hi, float rise, Color color) {
        const Vec3 top((lo.x + hi.x) * 0.5f, hi.y + rise, (lo.z + hi.z) * 0.5f);
        const Vec3 a(lo.x, hi.y, lo.z), b(hi.x, hi.y, lo.z), c(hi.x, hi.y, hi.z),
            d(lo.x, hi.y, hi.z);
        const Vec3 mid = (a + c) * 0.5f;
        const std::pair<Vec3, Vec3> edges[] = {{a, b}, {b, c}, {c, d}, {d, a}};
        for (const auto& [p, q] : edges)
            tri(p, top, q, color, (p + q) * 0.5f - mid + kUp);
    }
    // A tree: a six-sided cone of leaves standing on the ground.
    void tree(Vec3 at, float height, Color leaves) {
        const float trunk = 0.0f;
        const float r = height * 0.32f;
        const Vec3 tip(at.x, at.y + height, at.z);
        constexpr int kSides = 6;
        for (int k = 0; k < kSides; ++k) {
            const float a0 = 2.0f * engine::kPi * static_cast<float>(k) / kSides;
            const float a1 = 2.0f * engine::kPi * static_cast<float>(k + 1) / kSides;
            const Vec3 p0(at.x + r * std::sin(a0), at.y + trunk, at.z + r * std::cos(a0));
            const Vec3 p1(at.x + r * std::sin(a1), at.y + trunk, at.z + r * std::cos(a1));
            const float shade = 0.8f + 0.2f * std::cos(a0 + 0.5f);
            tri(p1, tip, p0, {leaves.r * shade, leaves.g * shade, leaves.b * shade, 1.0f},
                (p0 + p1) * 0.5f - Vec3(at.x, at.y + trunk, at.z));
        }
    }
    // A flat disc of water (or anything) lying just over the ground.
    void disc(Vec3 centre, float r, Color color) {
        constexpr int kSides = 10;
        for (int k = 0; k < kSides; ++k) {
            const float a0 = 2.0f * engine::kPi * static_cast<float>(k) / kSides;
            const float a1 = 2.0f * engine::kPi * static_cast<float>(k + 1) / kSides;
            tri(centre, centre + Vec3(r * std::sin(a1), 0.0f, r * std::cos(a1)),
                centre + Vec3(r * std::sin(a0), 0.0f, r * std::cos(a0)), color, kUp);
        }
    }

    bool empty() const { return mMesh->positions.empty(); }
    std::unique_ptr<engine::Mesh> finish(std::string name) {
        auto m = std::move(mMesh);
        m->name = std::move(name);
        m->id = engine::Mesh::newId();
        m->recomputeBounds();
        mMesh = std::make_unique<engine::Mesh>();
        return m;
    }

  private:
    std::unique_ptr<engine::Mesh> mMesh = std::make_unique<engine::Mesh>();
};

// The eight sides round a square map of half size `inner`: -1, 0 or 1 along x and z.
struct Side {
    int x, z;
};
constexpr std::array<Side, 8> kSides = {{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1},
                                         {0, 1}, {1, 1}}};

int sideOf(float v, float inner) {
    return v < -inner ? -1 : (v > inner ? 1 : 0);
}

// One side's rectangle: [lo, hi] along x and z.
std::pair<Vec2, Vec2> sideRect(Side s, float inner, float outer) {
    auto span = [&](int k) {
        return k < 0 ? Vec2(-outer, -inner) : (k > 0 ? Vec2(inner, outer) : Vec2(-inner, inner));
    };
    const Vec2 x = span(s.x), z = span(s.z);
    return {Vec2(x.x, z.x), Vec2(x.y, z.y)};
}

// One coloured mesh per side under parent, drawn in a plain white material.
void place(engine::Scene& scene, engine::GameObject& parent, const std::string& prefix,
           std::array<Sketch, 8>& sketches) {
    engine::Resources& res = scene.resources();
    auto material = std::make_shared<engine::Material>();
    material->shader = res.shader("opaque");
    material->color = {1, 1, 1, 1};
    for (size_t i = 0; i < sketches.size(); ++i) {
        if (sketches[i].empty()) continue;
        const std::string name = prefix + "/" + std::to_string(i);
        const engine::Mesh* mesh = res.mesh(name);
        if (!mesh) mesh = res.registerMesh(sketches[i].finish(name));
        engine::GameObject* o = scene.createObject("Side" + std::to_string(i), &parent);
        auto& r = o->addComponent<engine::MeshRenderer>();
        r.mesh = mesh;
        r.material = material;
        r.castShadows = false;
    }
}

size_t sideIndex(float x, float z, float inner) {
    const Side s{sideOf(x, inner), sideOf(z, inner)};
    for (size_t i = 0; i < kSides.size(); ++i)
        if (kSides[i].x == s.x && kSides[i].z == s.z) return i;
    return 0;  // not reached: callers keep to the ring
}

// The city: trees and low houses on the lawn all round, a beach and the sea beyond the far
// (north) edge, where the match camera looks farthest. The camera looks north and down, so
// the near (south) side needs only a narrow band.
void buildCity(engine::Scene& scene, engine::GameObject& parent) {
    // The city's green border reaches 54 from the centre.
    constexpr float kInner = 54.0f, kGround = -0.12f;
    constexpr float kBeach = 100.0f, kSea = 108.0f, kFar = 240.0f;
    constexpr float kNorth = 98.0f, kSide = 118.0f, kSouth = 82.0f;
    std::array<Sketch, 8> sides;
    // Sand and sea lie on the lawn's colour (the camera's clear colour) past the far edge.
    for (size_t i = 0; i < kSides.size(); ++i) {
        if (kSides[i].z < 1) continue;
        const auto [lo, hi] = sideRect(kSides[i], kInner, kFar);
        sides[i].ground(lo.x, kBeach, hi.x, kSea, kGround, ui::rgb(234, 216, 164));
        sides[i].ground(lo.x, kSea, hi.x, hi.y, kGround, ui::rgb(76, 152, 208));
    }
    Scatter rnd(7);
    constexpr float kCell = 8.0f;
    const Color roofs[] = {ui::rgb(206, 96, 76), ui::rgb(120, 128, 150), ui::rgb(182, 132, 92)};
    const Color walls[] = {ui::rgb(238, 232, 220), ui::rgb(226, 214, 186), ui::rgb(210, 222, 232)};
    for (float x = -kSide; x < kSide; x += kCell) {
        for (float z = -kSouth; z < kNorth - 4.0f; z += kCell) {
            const float px = x + rnd.range(1.0f, kCell - 1.0f);
            const float pz = z + rnd.range(1.0f, kCell - 1.0f);
            const float pick = rnd.next();
            if (std::max(std::abs(px), std::abs(pz)) < kInner + 3.0f || pick < 0.4f) continue;
            Sketch& s = sides[sideIndex(px, pz, kInner)];
            if (pick < 0.82f) {
                s.tree({px, kGround, pz}, rnd.range(3.0f, 5.5f),
                       pick < 0.62f ? ui::rgb(64, 148, 70) : ui::rgb(96, 168, 64));
                continue;
            }
            const float w = rnd.range(1.6f, 2.6f), d = rnd.range(1.6f, 2.6f);
            const float h = rnd.range(1.4f, 2.6f);
            const Vec3 lo(px - w, kGround, pz - d), hi(px + w, kGround + h, pz + d);
            const auto k = static_cast<size_t>(rnd.next() * 2.99f);
            s.block(lo, hi, walls[k]);
            s.roof(lo, hi, 1.2f, roofs[(k + 1) % 3]);
        }
    }
    place(scene, parent, "outskirts/city", sides);
}

// Farmland round a plant field whose verge reaches `inner`: lanes of trees, barns with silos
// and ponds on the meadow (the camera's clear colour). The level camera looks north-east, so
// the south and west sides need only a narrow band.
engine::GameObject* buildFarm(engine::Scene& scene, engine::GameObject& parent, const char* name,
                              float inner, std::uint32_t seed) {
    engine::GameObject* root = scene.createObject(name, &parent);
    constexpr float kLane = 40.0f, kCell = 24.0f, kGround = -0.13f;
    const float far = inner + 90.0f, near = inner + 24.0f;
    auto within = [&](float x, float z, float margin) {
        const float m = std::max(std::abs(x), std::abs(z));
        return m >= inner + margin && x <= far && z <= far && x >= -near && z >= -near;
    };
    std::array<Sketch, 8> sides;
    Scatter rnd(seed);
    for (float lane = -near; lane <= far; lane += kLane) {
        for (float t = -near; t <= far; t += 7.0f) {
            for (const bool across : {false, true}) {
                const float x = across ? t : lane, z = across ? lane : t;
                if (!within(x, z, 3.0f) || rnd.next() < 0.3f) continue;
                sides[sideIndex(x, z, inner)].tree({x, kGround, z}, rnd.range(3.5f, 5.5f),
                                                   ui::rgb(70, 140, 66));
            }
        }
    }
    for (float x = -near; x < far; x += kCell) {
        for (float z = -near; z < far; z += kCell) {
            const float px = x + kCell * 0.5f + rnd.range(-4.0f, 4.0f);
            const float pz = z + kCell * 0.5f + rnd.range(-4.0f, 4.0f);
            const float pick = rnd.next();
            if (!within(px, pz, 9.0f) || pick < 0.45f) continue;
            Sketch& s = sides[sideIndex(px, pz, inner)];
            if (pick < 0.72f) {
                s.disc({px, kGround, pz}, rnd.range(3.0f, 5.0f), ui::rgb(84, 156, 206));
                continue;
            }
            const Vec3 lo(px - 3.0f, kGround, pz - 2.0f), hi(px + 3.0f, kGround + 2.6f, pz + 2.0f);
            s.block(lo, hi, ui::rgb(186, 70, 58));
            s.roof(lo, hi, 1.4f, ui::rgb(96, 84, 80));
            s.block({px + 3.4f, kGround, pz - 1.0f}, {px + 5.0f, kGround + 4.2f, pz + 0.6f},
                    ui::rgb(214, 214, 204));
        }
    }
    place(scene, *root, std::string("outskirts/") + name, sides);
    return root;
}
}  // namespace

void OutskirtsLook::lateUpdate() {
    if (!levelMap) return;
    const bool shown = levelMap->activeInHierarchy();
    if (camera) camera->clearColor = shown ? fieldLand : cityLand;
    // The controller scales the field 5 times for an ordinary level, 10 for a reward level.
    const bool big = levelMap->transform().localScale.x > 7.5f;
    if (ordinary && ordinary->activeSelf() != (shown && !big)) ordinary->setActive(shown && !big);
    if (reward && reward->activeSelf() != (shown && big)) reward->setActive(shown && big);
}

void buildOutskirts(engine::Scene& scene, engine::GameObject& cityMap,
                    engine::GameObject& levelMap, engine::Camera& camera) {
    // Under the city's map object: shown with the city, in the menus' view of it too.
    engine::GameObject* city = scene.createObject("Outskirts", &cityMap);
    buildCity(scene, *city);
    // The field's own object is scaled with the field; the farmland keeps plain units.
    engine::GameObject* farm = scene.createObject("FieldOutskirts");
    auto& look = farm->addComponent<OutskirtsLook>();
    look.levelMap = &levelMap;
    look.camera = &camera;
    look.cityLand = ui::rgb(104, 176, 92);
    look.fieldLand = ui::rgb(110, 170, 80);
    camera.clearColor = look.cityLand;
    // The verges: 18 of the field's 10 box units, at 5 and 10 units a box unit.
    look.ordinary = buildFarm(scene, *farm, "farm", 45.0f, 11);
    look.reward = buildFarm(scene, *farm, "rewardFarm", 90.0f, 13);
    look.ordinary->setActive(false);
    look.reward->setActive(false);
}

}  // namespace game
