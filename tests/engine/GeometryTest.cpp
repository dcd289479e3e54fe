#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <utility>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
void expectVec(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}
}  // namespace

TEST(Euler, AxesTurnTheWayTheGameExpects) {
    const Vec3 fwd(0, 0, 1);
    // A positive y angle turns +z toward +x; a positive x angle tilts +z toward -y.
    expectVec(Vec3(eulerToMatrix({0, 90, 0}) * Vec4(fwd, 0)), {1, 0, 0});
    expectVec(Vec3(eulerToMatrix({90, 0, 0}) * Vec4(fwd, 0)), {0, -1, 0});
    // z is applied first, then x, then y.
    const Mat4 m = eulerToMatrix({30, 40, 50});
    const Mat4 composed =
        eulerToMatrix({0, 40, 0}) * eulerToMatrix({30, 0, 0}) * eulerToMatrix({0, 0, 50});
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(m[c][r], composed[c][r], 1e-5f);
}

// A shape made once and moved gives trs's own bits, whatever the turn, the scale or the signs
// of the position (a -0 included).
TEST(TrsMoved, GivesTheBitsOfAFreshTrs) {
    const Vec3 turns[] = {{0, 0, 0},     {180, 0, 0},  {0, 90, 0},
                          {-90, 0, 270}, {30, 40, 50}, {-0.0f, 0, 0}};
    const Vec3 scales[] = {{1, 1, 1}, {0.6f, 16, 0.6f}, {1.8f, 2.2f, 1.8f}};
    const Vec3 places[] = {{0, 0, 0},     {-0.0f, 0, -0.0f}, {12.5f, 17.3f, -3.25f},
                           {-40, -1, -7}, {1e-7f, 0, -1e6f}, {-0.0f, -0.0f, 5}};
    for (const Vec3& turn : turns) {
        for (const Vec3& scale : scales) {
            const Mat4 shape = trs(Vec3(0.0f), turn, scale);
            for (const Vec3& at : places) {
                const Mat4 want = trs(at, turn, scale), got = trsMoved(shape, at);
                EXPECT_EQ(std::memcmp(&want, &got, sizeof(Mat4)), 0)
                    << "turn " << turn.x << " " << turn.y << " " << turn.z << " at " << at.x << " "
                    << at.y << " " << at.z;
            }
        }
    }
}

TEST(Heading, MatchesAtan2OfXAndZ) {
    struct Case {
        Vec3 v;
        float deg;
    } cases[] = {
        {{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, 0, -1}, 180}, {{1, 5, 1}, 45}};
    for (const auto& c : cases)
        EXPECT_NEAR(heading(c.v), c.deg, 1e-4f);
    expectVec(headingToDirection(90), {1, 0, 0});
    expectVec(normalizedOrZero({0.000001f, 0, 0}), {0, 0, 0});
    expectVec(normalizedOrZero({3, 0, 4}), {0.6f, 0, 0.8f});
}

TEST(BoxCollider, WorldBoundsOfRotatedAndScaledBox) {
    Scene scene;
    GameObject* parent = scene.createObject("parent");
    parent->transform().localScale = {2, 1, 1};
    GameObject* o = scene.createObject("box", parent);
    auto& box = o->addComponent<BoxCollider>();
    box.center = {0, 0.5f, 0};
    box.size = {1, 1, 3};
    o->transform().localPosition = {5, 0, 0};

    Bounds b = box.worldBounds();
    expectVec(b.center, {10, 0.5f, 0});
    expectVec(b.size, {2, 1, 3});

    // Turned 90 degrees about y under the parent's x stretch: the 3-long side now runs along x.
    o->transform().localEulerAngles = {0, 90, 0};
    b = box.worldBounds();
    expectVec(b.size, {6, 1, 1});

    // 45 degrees: the footprint grows to the rotated box's extent.
    parent->transform().localScale = {1, 1, 1};
    o->transform().localEulerAngles = {0, 45, 0};
    b = box.worldBounds();
    const float e = (1 + 3) * std::sqrt(0.5f);
    expectVec(b.size, {e, 1, e});
}

TEST(Mesh, ProceduralMeshesHaveUnitBoundsAndUnknownNamesAreNull) {
    for (const char* name : {"box", "cylinder", "cone", "sphere"}) {
        auto m = makeProceduralMesh(name);
        ASSERT_NE(m, nullptr) << name;
        expectVec(m->localBounds.size, {1, 1, 1}, 1e-3f);
        expectVec(m->localBounds.center, {0, 0, 0}, 1e-3f);
        EXPECT_EQ(m->positions.size(), m->normals.size());
        EXPECT_EQ(m->indices.size() % 3, 0u);
    }
    auto disc = makeProceduralMesh("disc");
    EXPECT_NEAR(disc->localBounds.size.y, 0.0f, 1e-6f);
    EXPECT_EQ(makeProceduralMesh("teapot"), nullptr);
    // Box faces point outward.
    auto box = makeProceduralMesh("box");
    for (size_t i = 0; i < box->positions.size(); ++i)
        EXPECT_GT(glm::dot(box->normals[i], box->positions[i]), 0.0f);
}

TEST(Camera, WorldToScreenCentreRightAndUp) {
    Scene scene;
    scene.setScreenSize({720, 1280});
    GameObject* camObj = scene.createObject("camera");
    auto& cam = camObj->addComponent<Camera>();
    cam.fieldOfView = 60;
    camObj->transform().localPosition = {0, 30, -30 / std::tan(60 * kDeg2Rad)};
    camObj->transform().localEulerAngles = {60, 0, 0};

    // The point the camera looks at is the centre of the screen.
    const Vec3 centre = cam.worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 360, 0.01f);
    EXPECT_NEAR(centre.y, 640, 0.01f);
    EXPECT_NEAR(centre.z, std::sqrt(30 * 30 + 17.3205f * 17.3205f), 0.01f);
    // To the camera's right: larger x. Farther forward on the ground: higher on screen.
    EXPECT_GT(cam.worldToScreenPoint({1, 0, 0}).x, 360);
    EXPECT_LT(cam.worldToScreenPoint({-1, 0, 0}).x, 360);
    EXPECT_GT(cam.worldToScreenPoint({0, 0, 3}).y, 640);
    // A point on the edge of the vertical field of view lands on the top edge.
    GameObject* flat = scene.createObject("flat");
    auto& straight = flat->addComponent<Camera>();
    const Vec3 top = straight.worldToScreenPoint({0, std::tan(30 * kDeg2Rad) * 10, 10});
    EXPECT_NEAR(top.y, 1280, 0.05f);
    EXPECT_EQ(scene.mainCamera(), &cam);
    camObj->setActive(false);
    EXPECT_EQ(scene.mainCamera(), &straight);
}

// The view is kept between calls; whatever moves, turns or scales the camera or a parent, it is
// what a fresh view of the camera's world position and turns would be, bit for bit.
TEST(Camera, TheKeptViewFollowsTheCameraAndItsParents) {
    Scene scene;
    GameObject* rig = scene.createObject("rig");
    GameObject* arm = rig->createChild("arm");
    GameObject* other = scene.createObject("other");
    auto& cam = arm->createChild("camera")->addComponent<Camera>();
    auto fresh = [&] {
        Mat4 rot(1.0f);
        for (const GameObject* o = &cam.gameObject(); o; o = o->parent())
            rot = eulerToMatrix(o->transform().localEulerAngles) * rot;
        return glm::inverse(glm::translate(Mat4(1.0f), cam.transform().worldPosition()) * rot);
    };
    const std::function<void()> changes[] = {
        [] {},
        [&] {
            cam.transform().localPosition = {0, 12, -5};
        },
        [&] {
            cam.transform().localEulerAngles = {55, 0, 0};
        },
        [&] {
            arm->transform().localPosition = {3, 0, 1};
        },
        [&] {
            rig->transform().localEulerAngles = {0, 30, 0};
        },
        [&] {
            rig->transform().localScale = {2, 2, 2};
        },
        [&] { rig->transform().localPosition.x = -0.0f; },
        [&] {
            other->transform().localPosition = {7, 7, 7};
            arm->setParent(*other);
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        const Mat4 want = fresh();
        const Mat4 got = cam.viewMatrix(), again = cam.viewMatrix();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(Mat4)), 0) << "change " << i;
        EXPECT_EQ(std::memcmp(&again, &want, sizeof(Mat4)), 0) << "change " << i;
    }
}

TEST(Camera, ProjectionAgreesWithWorldToScreen) {
    Scene scene;
    scene.setScreenSize({540, 960});
    GameObject* o = scene.createObject("camera");
    auto& cam = o->addComponent<Camera>();
    o->transform().localPosition = {3, 10, -7};
    o->transform().localEulerAngles = {50, 37, 0};
    const Vec3 p(2, 0, 4);
    const Vec4 clip = cam.projectionMatrix(540.0f / 960.0f) * cam.viewMatrix() * Vec4(p, 1);
    const Vec3 s = cam.worldToScreenPoint(p);
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 540, s.x, 0.01f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 960, s.y, 0.01f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

namespace {
// Whether a point lies inside the unit box frame with an opening `in` half wide.
bool insideFrame(Vec3 p, float in) {
    const bool inBox = std::abs(p.x) < 0.5f && std::abs(p.y) < 0.5f && std::abs(p.z) < 0.5f;
    return inBox && !(std::abs(p.x) < in && std::abs(p.z) < in);
}
}  // namespace

TEST(Mesh, ABoxFrameIsAClosedSolidWhoseTopCoversOnlyTheRing) {
    const float opening = 0.6f, in = 0.3f;
    auto m = makeBoxFrame("frame", opening);
    ASSERT_NE(m, nullptr);
    expectVec(m->localBounds.size, Vec3(1.0f));
    expectVec(m->localBounds.center, Vec3(0.0f));
    ASSERT_EQ(m->indices.size() % 3, 0u);
    // Watertight with one winding: every edge is met once each way (corners by position).
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
    auto key = [&](std::uint32_t i) {
        const Vec3 p = m->positions[i];
        return std::array<float, 3>{p.x, p.y, p.z};
    };
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                   c = m->positions[m->indices[t + 2]];
        const Vec3 n = m->normals[m->indices[t]];
        // The stored normal follows the winding and points out of the solid.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f);
        const Vec3 centre = (a + b + c) / 3.0f;
        EXPECT_FALSE(insideFrame(centre + n * 0.01f, in)) << "triangle " << t / 3;
        EXPECT_TRUE(insideFrame(centre - n * 0.01f, in)) << "triangle " << t / 3;
        for (int k = 0; k < 3; ++k)
            ++edges[{key(m->indices[t + k]), key(m->indices[t + (k + 1) % 3])}];
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
    // Straight down from above: one top triangle over every point of the ring, none over the
    // opening (points off the triangles' edges).
    for (float x = -0.49f; x < 0.5f; x += 0.0625f) {
        for (float z = -0.47f; z < 0.5f; z += 0.0625f) {
            int hits = 0;
            for (size_t t = 0; t < m->indices.size(); t += 3) {
                if (m->normals[m->indices[t]].y < 0.5f) continue;
                const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                           c = m->positions[m->indices[t + 2]];
                auto side = [&](Vec3 p, Vec3 q) {
                    return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x);
                };
                const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
                hits += (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
            }
            const bool ring = std::abs(x) > in || std::abs(z) > in;
            EXPECT_EQ(hits, ring ? 1 : 0) << x << ", " << z;
        }
    }
    // A width out of range is held inside the box.
    for (const float bad : {-1.0f, 2.0f, std::nanf("")}) {
        auto held = makeBoxFrame("held", bad);
        ASSERT_NE(held, nullptr);
        for (const Vec3& p : held->positions)
            EXPECT_TRUE(std::isfinite(p.x) && std::abs(p.x) <= 0.5f && std::abs(p.z) <= 0.5f);
    }
}
