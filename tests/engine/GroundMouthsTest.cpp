#include <gtest/gtest.h>

#include <cmath>

#include "engine/GroundMouths.h"

using engine::Bounds;
using engine::GroundMouths;
using engine::Vec2;
using engine::Vec3;

namespace {

Bounds box(Vec3 lo, Vec3 hi) {
    return Bounds::fromMinMax(lo, hi);
}

TEST(GroundMouths, WhatReachesOverAMouth) {
    GroundMouths mouths;
    mouths.add(Vec2(10, 0), 2.0f);  // low means a top of 3 at most
    struct Case {
        const char* what;
        Bounds world;
        bool reached;
    };
    const Case cases[] = {
        {"a hedge across it", box({0, 0, -0.4f}, {20, 0.6f, 0.4f}), true},
        {"a bench on its edge", box({11.5f, 0, -0.5f}, {12.5f, 1, 0.5f}), true},
        {"a bench beside it", box({12.1f, 0, -0.5f}, {13, 1, 0.5f}), false},
        // The box's corner is nearer than its sides: (11.6, 1.6) lies outside the circle.
        {"a crate by its rim, corner on", box({11.6f, 0, 1.6f}, {13, 1, 3}), false},
        {"a house taller than the rule", box({9, 0, -1}, {11, 3.5f, 1}), false},
        {"the ground under it", box({-50, -1, -50}, {50, 0, 50}), false},
        {"paint on the ground", box({-50, 0, -1}, {50, 0.001f, 1}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouths.reachedBy(c.world), c.reached) << c.what;
}

TEST(GroundMouths, APitsInnerBandsAddNoMouth) {
    GroundMouths mouths;
    mouths.add(Vec2(0, 0), 1.0f);
    mouths.add(Vec2(0, 0.2f), 0.7f);  // a deeper band, shifted towards the viewer
    EXPECT_EQ(mouths.size(), 1u);
    mouths.add(Vec2(0, 0), 1.12f);  // the rim round them all
    EXPECT_EQ(mouths.size(), 1u);
    EXPECT_TRUE(mouths.reachedBy(box({1.05f, 0, -0.1f}, {2, 0.5f, 0.1f})));
    mouths.add(Vec2(30, 0), 1.0f);  // another hole
    EXPECT_EQ(mouths.size(), 2u);
    // Nothing of no size or not finite.
    mouths.add(Vec2(50, 0), 0.0f);
    mouths.add(Vec2(50, 0), std::nanf(""));
    EXPECT_EQ(mouths.size(), 2u);
}

}  // namespace
