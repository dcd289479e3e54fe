#include <gtest/gtest.h>

#include "engine/Graphics.h"
#include "engine/Math.h"

namespace {

using engine::Mat4;
using engine::Vec3;

// A camera high above the origin looking straight down, 60 degrees tall, square: at the ground
// (20 below) the view reaches about 11.5 either side of the centre.
engine::ViewFrustum topView() {
    const Mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    const Mat4 view = glm::lookAt(Vec3(0, 20, 0), Vec3(0, 0, 0), Vec3(0, 0, 1));
    return engine::ViewFrustum(proj * view);
}

TEST(ViewFrustum, KeepsWhatIsSeenDropsWhatIsWhollyOutsideKeepsWhatStraddles) {
    const engine::ViewFrustum f = topView();
    const Vec3 unitCentre(0.0f, 0.5f, 0.0f), unitSize(1.0f);
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 scale;
        bool seen;
    };
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, Vec3(1), true},
        {"near an edge, inside", {10, 0, 0}, Vec3(1), true},
        {"straddling the right edge", {11.6f, 0, 0}, Vec3(1), true},
        {"straddling the far edge", {0, 0, -11.8f}, Vec3(1), true},
        {"just outside the right edge", {14, 0, 0}, Vec3(1), false},
        {"far to the left", {-40, 0, 0}, Vec3(1), false},
        {"beyond the far plane", {0, -200, 0}, Vec3(1), false},
        {"behind the camera", {0, 30, 0}, Vec3(1), false},
        // The scale counts: the same place is seen once the box is big enough to reach in.
        {"outside but scaled to reach in", {14, 0, 0}, Vec3(4), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.sees(unitCentre, unitSize, engine::trs(c.at, Vec3(0.0f), c.scale)), c.seen)
            << c.what;
}

TEST(ViewFrustum, TheBoundsCentreIsPlacedByTheMatrix) {
    const engine::ViewFrustum f = topView();
    // A mesh whose box sits far from its own origin: the origin is in view, the box is not.
    EXPECT_FALSE(f.sees(Vec3(50, 0, 0), Vec3(1), Mat4(1.0f)));
    // Turned half round, the same box lands on the other side, still out of view; moved back
    // by the matrix it is in view.
    EXPECT_FALSE(f.sees(Vec3(50, 0, 0), Vec3(1), engine::trs(Vec3(0), Vec3(0, 180, 0), Vec3(1))));
    EXPECT_TRUE(f.sees(Vec3(50, 0, 0), Vec3(1), engine::trs(Vec3(-50, 0, 0), Vec3(0), Vec3(1))));
}

}  // namespace
