/*
 * Checks that the matrices a Transform hands out equal ones worked out from scratch, to the last
 * bit. The fixture builds a chain of three objects and a second root; fresh() multiplies the local
 * matrices from the root down, and sameBits() compares the result with worldMatrix(). The tests
 * read the matrices first, then edit, reparent or free objects and read again, so a matrix kept
 * too long shows up as a difference. The last test holds eulerToMatrix() to the same standard,
 * because exact equality here depends on each path doing the same arithmetic.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The world matrix made from scratch: the product of the local matrices from the root down.
Mat4 fresh(const GameObject& o) {
    const Transform& t = o.transform();
    const Mat4 local = trs(t.localPosition, t.localEulerAngles, t.localScale);
    // For the leaf this gives (top * mid) * leaf. The grouping matters: float products are not
    // associative, so top * (mid * leaf) could differ in the last bits and fail the exact
    // comparison.
    return o.parent() ? fresh(*o.parent()) * local : local;
}

// Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal; here they differ.
bool sameBits(const Mat4& a, const Mat4& b) {
    return std::memcmp(&a, &b, sizeof(Mat4)) == 0;
}

struct Chain : ::testing::Test {
    // Members are initialised in the order they are declared, so the scene has to stand before the
    // pointers made through it, and each parent before its child.
    Scene scene;
    GameObject* top = scene.createObject("top");
    GameObject* mid = top->createChild("mid");
    GameObject* leaf = mid->createChild("leaf");
    GameObject* other = scene.createObject("other");
    Chain() {
        top->transform().localPosition = {3, 1, -2};
        top->transform().localEulerAngles = {10, 20, 30};
        mid->transform().localPosition = {0.5f, 0, 4};
        // An uneven scale above a leaf turned by 45 degrees makes the leaf's world matrix sheared,
        // which no single position, rotation and scale could describe.
        mid->transform().localScale = {2, 1, 0.5f};
        leaf->transform().localPosition = {1, 2, 3};
        leaf->transform().localEulerAngles = {0, 45, 0};
        other->transform().localPosition = {-7, 0, 9};
        other->transform().localEulerAngles = {0, -90, 0};
    }
};

}  // namespace

// Each case reads every matrix once (so they are cached), changes one thing, and expects the
// cached matrices of the whole chain to equal fresh ones bit for bit.
TEST_F(Chain, ACachedWorldMatrixFollowsEveryChangeUpTheChain) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    };
    // The cases share one fixture and their changes add up, so their order counts: "reparented
    // back" only means something after the case before it. Some write one component and some a
    // whole vector, and both kinds of write must be noticed.
    const std::vector<Case> cases{
        {"parent moves", [](Chain& c) { c.mid->transform().localPosition.x += 1.25f; }},
        {"parent turns", [](Chain& c) { c.mid->transform().localEulerAngles.y = 33.0f; }},
        {"parent scales",
         [](Chain& c) {
             c.mid->transform().localScale = {1, 3, 1};
         }},
        {"grandparent turns", [](Chain& c) { c.top->transform().localEulerAngles.z = -70.0f; }},
        {"grandparent moves", [](Chain& c) { c.top->transform().localPosition.y = 8.0f; }},
        {"own position", [](Chain& c) { c.leaf->transform().localPosition.z = -1.0f; }},
        {"own angles",
         [](Chain& c) {
             c.leaf->transform().localEulerAngles = {5, 6, 7};
         }},
        {"own scale", [](Chain& c) { c.leaf->transform().localScale.y = 0.0f; }},
        {"zero becomes minus zero", [](Chain& c) { c.leaf->transform().localPosition.x = -0.0f; }},
        {"parent written with the same value",
         [](Chain& c) { c.mid->transform().localScale.x = 2; }},
        {"reparented under another", [](Chain& c) { c.mid->setParent(*c.other); }},
        {"reparented back", [](Chain& c) { c.mid->setParent(*c.top); }},
        {"leaf moved to the root's other child", [](Chain& c) { c.leaf->setParent(*c.other); }},
        {"parent deactivated", [](Chain& c) { c.mid->setActive(false); }},
    };
    for (const Case& k : cases) {
        for (GameObject* o : {top, mid, leaf, other})
            (void)o->transform().worldMatrix();
        k.change(*this);
        // The leaf is read first, before anything has refreshed its ancestors, so it has to find
        // out by itself that a matrix further up is out of date.
        for (GameObject* o : {leaf, mid, top, other}) {
            EXPECT_TRUE(sameBits(o->transform().worldMatrix(), fresh(*o)))
                << k.what << ": " << o->name();
        }
        EXPECT_TRUE(sameBits(leaf->transform().localMatrix(),
                             trs(leaf->transform().localPosition,
                                 leaf->transform().localEulerAngles, leaf->transform().localScale)))
            << k.what;
    }
}

TEST_F(Chain, PointsAndDirectionsUseTheCurrentMatrices) {
    const Vec3 before = leaf->transform().worldPosition();
    // The top object has no parent, so moving it by 10 along x moves each descendant by the same
    // 10, whatever the rotations and scales between them.
    top->transform().localPosition += Vec3(10, 0, 0);
    const Vec3 after = leaf->transform().worldPosition();
    EXPECT_FLOAT_EQ(after.x - before.x, 10.0f);
    EXPECT_EQ(leaf->transform().transformPoint(Vec3(0)), Vec3(fresh(*leaf) * Vec4(0, 0, 0, 1)));

    // The world point has to be taken back through the rotation and scale of both ancestors to get
    // a local position, hence a tolerance instead of exact equality.
    leaf->transform().setWorldPosition({1, 2, 3});
    const Vec3 back = leaf->transform().worldPosition();
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 2.0f, 1e-4f);
    EXPECT_NEAR(back.z, 3.0f, 1e-4f);

    other->transform().localEulerAngles = {0, 90, 0};
    // A quarter turn about y carries +z onto +x, so this also pins down +z as the forward
    // direction of an unturned object.
    const Vec3 f = other->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-6f);
    EXPECT_NEAR(f.z, 0.0f, 1e-6f);
}

TEST_F(Chain, AnObjectBuiltWhereAFreedOneWasStartsFromItsOwnParent) {
    (void)leaf->transform().worldMatrix();
    // The leaf's matrix was read just before, so there is a cached value to go stale. From here on
    // the test works only under the other root, since mid is freed.
    scene.destroy(mid);
    scene.freeDestroyed();
    // New objects may reuse the freed memory; their matrices must not come from the old cache.
    for (int i = 0; i < 8; ++i) {
        GameObject* p = other->createChild("p" + std::to_string(i));
        p->transform().localPosition = {static_cast<float>(i), 0, 0};
        GameObject* c = p->createChild("c");
        c->transform().localEulerAngles = {0, static_cast<float>(i * 10), 0};
        EXPECT_TRUE(sameBits(c->transform().worldMatrix(), fresh(*c))) << i;
    }
}

namespace {
// The rotation as three axis rotations and two products, every one of them made.
Mat4 rotatedThreeTimes(const Vec3& e) {
    const Mat4 id(1.0f);
    // Read from the right: a vector is turned about z first, then x, then y. Another order gives
    // another matrix as soon as two angles are not zero.
    return glm::rotate(id, e.y * kDeg2Rad, Vec3(0, 1, 0)) *
           glm::rotate(id, e.x * kDeg2Rad, Vec3(1, 0, 0)) *
           glm::rotate(id, e.z * kDeg2Rad, Vec3(0, 0, 1));
}
}  // namespace

// Rotations by zero are skipped; the matrix must still be the very one the full product gives,
// signs of zeros included, or drawn and cached positions would drift from what the game computed.
TEST(EulerMatrix, EqualsTheFullProductBitForBit) {
    // With the 60 values added below there are 76 angles, giving 76 * 76 * 4 * 2 = 46208
    // comparisons.
    std::vector<float> angles{0.0f,  -0.0f, 90.0f, -90.0f, 180.0f, -180.0f, 270.0f,  360.0f,
                              45.0f, 37.0f, 60.0f, 1e-3f,  -5.0f,  5.0f,    -33.25f, 1e6f};
    for (int i = 0; i < 60; ++i)
        angles.push_back(static_cast<float>(i) * 6.173f - 180.0f);
    for (float x : angles) {
        for (float y : angles) {
            for (float z : {0.0f, -0.0f, 30.0f, -90.0f}) {
                const Vec3 e(x, y, z);
                ASSERT_TRUE(sameBits(eulerToMatrix(e), rotatedThreeTimes(e)))
                    << x << " " << y << " " << z;
                // The same values with their places shifted, so the short list with both zeros
                // also reaches the x axis and the full list reaches z.
                const Vec3 f(z, x, y);
                ASSERT_TRUE(sameBits(eulerToMatrix(f), rotatedThreeTimes(f)))
                    << z << " " << x << " " << y;
            }
        }
    }
}
