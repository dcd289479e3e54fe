#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/scene/LevelTemplates.h"
#include "game/scene/MeshBuilder.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using shapes::around;
using shapes::MeshBuilder;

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

// --- Plants, in plant space: the ground point at the origin, y up, plain units. ---

// Seven blades leaning out from a common root, 0.6 to 1 tall.
constexpr float kBladeHeights[7] = {0.95f, 0.7f, 0.85f, 0.6f, 1.0f, 0.75f, 0.82f};
constexpr float kBladeLeans[7] = {0.15f, 0.22f, 0.12f, 0.24f, 0.09f, 0.2f, 0.17f};
struct Blade {
    Vec3 dir, side;
    float height, lean;
};
Blade blade(int i) {
    const float a = 360.0f * static_cast<float>(i) / 7.0f + (i % 2 ? 17.0f : 0.0f);
    return {around(a, 1.0f, 0.0f), around(a + 90.0f, 1.0f, 0.0f), kBladeHeights[i], kBladeLeans[i]};
}
// Each blade one straight triangle. A tuft is a few pixels across from the level camera and
// drawn about a thousand times a frame, both sides; the base is wider than the bent blade's so
// that the blade covers as much (its half width 0.04 narrowing to 0.027 at the bend).
constexpr float kBladeHalfBase = 0.05f;
void grassTuft(MeshBuilder& b) {
    for (int i = 0; i < 7; ++i) {
        const Blade l = blade(i);
        const Vec3 base = l.dir * 0.025f;
        b.face(base - l.side * kBladeHalfBase, base + l.side * kBladeHalfBase,
               l.dir * l.lean + Vec3(0.0f, l.height, 0.0f));
    }
}

// The tuft as first made, each blade bent once: the reference the field's tuft is held to.
void bentGrassTuft(MeshBuilder& b) {
    for (int i = 0; i < 7; ++i) {
        const Blade l = blade(i);
        const Vec3 base = l.dir * 0.025f;
        const Vec3 mid = l.dir * (0.025f + l.lean * 0.35f) + Vec3(0.0f, l.height * 0.55f, 0.0f);
        const Vec3 tip = l.dir * l.lean + Vec3(0.0f, l.height, 0.0f);
        const Vec3 b0 = base - l.side * 0.04f, b1 = base + l.side * 0.04f;
        const Vec3 m0 = mid - l.side * 0.027f, m1 = mid + l.side * 0.027f;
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

// The field's bush: the blossom's ball, and one skin over the three leaf lumps in place of
// their own balls. The skin runs over the leaves as seen from above, from under the blossom out
// to their outline at their widest, then down to a foot under each lump on the ground; each
// point is lit as the lump it lies on. A bush is a dozen pixels across from the level camera,
// so rings of a few points keep its outline and shading; it is drawn thousands of times, and
// the driver shades every corner of every copy.
struct Ring {
    enum Kind {
        Over,  // the leaves seen from above, `radius` out plus `reach` of the way to the rim
        Rim,   // where the leaves end at their middles' height
        Foot,  // where they end just over the ground, under the leaf lumps
    };
    Kind kind;
    float radius;
    float reach;
    int points;
    float phase;  // degrees; the leaf lumps stand at 20, 140 and 260
};
constexpr Ring kBushRings[] = {{Ring::Over, 0.0f, 0.0f, 1, 0.0f},  // under the blossom
                               {Ring::Over, 0.0f, 0.6f, 6, 0.0f},
                               {Ring::Rim, 0.0f, 0.0f, 9, 20.0f},
                               {Ring::Foot, 0.0f, 0.0f, 3, 20.0f}};
constexpr float kBushRimHeight = 0.13f;  // the leaf lumps' middles
constexpr float kBushFootHeight = 0.03f;
// A ray meets a lump's facets, well inside the corners that make its outline: the rim goes out
// to where the outline of all the lumps' corners runs (held to the faceted bush's pixels).
constexpr float kBushRimOut = 1.16f;
// The blossom's underside sits in the leaves, left out as the faceted bush leaves it.
constexpr float kBlossomLowest = -0.4f;

void bush(MeshBuilder& b) {
    const std::array<Lump, 4> all = bushLumps();
    std::vector<shapes::RoundBall> leaves;
    for (size_t k = 0; k < 3; ++k)
        leaves.emplace_back(all[k].centre, all[k].radii, all[k].wobble);
    b.roundBall(shapes::RoundBall(all[3].centre, all[3].radii, all[3].wobble), kBlossomLowest);
    struct Point {
        Vec3 at, normal;
        float angle;  // degrees round the middle
    };
    // The farthest (or first) of the leaves' hits along a ray.
    auto cast = [&](Vec3 from, Vec3 dir, bool last, Point& p) {
        float best = last ? 0.0f : 1e30f;
        for (const shapes::RoundBall& lump : leaves) {
            Vec3 at(0.0f), normal(0.0f, 1.0f, 0.0f);
            if (!lump.hit(from, dir, last, at, normal)) continue;
            const float t = glm::dot(at - from, dir);
            if (last ? t > best : t < best) {
                best = t;
                p.at = at;
                p.normal = normal;
            }
        }
    };
    std::vector<std::vector<Point>> rings;
    for (const Ring& r : kBushRings) {
        std::vector<Point> ring;
        for (int i = 0; i < r.points; ++i) {
            const float angle =
                r.phase + 360.0f * static_cast<float>(i) / static_cast<float>(r.points);
            const Vec3 out = around(angle, 1.0f, 0.0f);
            Point rim{Vec3(0.0f, kBushRimHeight, 0.0f), out, angle};
            cast(rim.at, out, true, rim);
            rim.at.x *= kBushRimOut;
            rim.at.z *= kBushRimOut;
            Point p = rim;
            if (r.kind == Ring::Foot) {
                p.at = Vec3(0.0f, kBushFootHeight, 0.0f);
                cast(p.at, out, true, p);
            } else if (r.kind == Ring::Over) {
                // Straight down onto the leaves.
                const Vec3 over = out * r.radius + Vec3(rim.at.x, 0.0f, rim.at.z) * r.reach +
                                  Vec3(0.0f, 1.0f, 0.0f);
                p.at = Vec3(over.x, kBushRimHeight, over.z);
                p.normal = Vec3(0.0f, 1.0f, 0.0f);
                cast(over, Vec3(0.0f, -1.0f, 0.0f), false, p);
            }
            ring.push_back(p);
        }
        rings.push_back(std::move(ring));
    }
    auto tri = [&](const Point& p, const Point& q, const Point& r) {
        b.roundTri(p.at, q.at, r.at, p.normal, q.normal, r.normal,
                   p.normal + q.normal + r.normal);
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const std::vector<Point>& hi = rings[k];
        const std::vector<Point>& lo = rings[k + 1];
        // Zip the two rings by angle: each step moves along whichever ring lags.
        size_t i = hi.size() == 1 ? 1 : 0, j = 0;  // a lone top point is only a hub
        auto angleOf = [](const std::vector<Point>& ring, size_t n) {
            return ring[n % ring.size()].angle + 360.0f * static_cast<float>(n / ring.size());
        };
        while (i < hi.size() || j < lo.size()) {
            const bool stepLow = j < lo.size() &&
                                 (i >= hi.size() || angleOf(lo, j + 1) <= angleOf(hi, i + 1));
            if (stepLow) {
                tri(hi[i % hi.size()], lo[j % lo.size()], lo[(j + 1) % lo.size()]);
                ++j;
            } else {
                tri(hi[i % hi.size()], lo[j % lo.size()], hi[(i + 1) % hi.size()]);
                ++i;
            }
        }
    }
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

}  // namespace

Mat4 plantPose(int drawKind) {
    return drawKind >= 0 && drawKind < kPlantDrawKinds ? kPoses[drawKind].matrix() : Mat4(1.0f);
}

const char* plantMeshName(int drawKind) {
    return drawKind >= 0 && drawKind < kPlantDrawKinds ? kPlantMeshNames[drawKind] : "";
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

std::unique_ptr<Mesh> makeBentGrassMesh() {
    MeshBuilder b;
    bentGrassTuft(b);
    auto mesh = b.finish("LevelGrassBent", glm::inverse(kPoses[0].matrix()));
    mesh->twoSided = true;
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

}  // namespace game
