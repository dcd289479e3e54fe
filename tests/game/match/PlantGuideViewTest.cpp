#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/data/Tools.h"
#include "game/match/PlantGuide.h"

using engine::Vec3;
using game::LevelBuild;

namespace {

// A view that sees the ground square of half side h round (cx, cz): a ground point (x, z) goes
// to (x - cx, z - cz, h), so it is in view when |x - cx| <= h and |z - cz| <= h.
engine::Mat4 squareView(float cx, float cz, float h) {
    engine::Mat4 m(0.0f);
    m[0][0] = 1.0f;  // x from x
    m[2][1] = 1.0f;  // y from z
    m[3][0] = -cx;
    m[3][1] = -cz;
    m[3][2] = h;  // the depth: the same everywhere
    m[3][3] = 1.0f;
    return m;
}

std::vector<const LevelBuild*> inOrder(const std::vector<LevelBuild>& plants) {
    std::vector<const LevelBuild*> order;
    for (const LevelBuild& p : plants)
        order.push_back(&p);
    return order;
}

bool bruteInView(const std::vector<LevelBuild>& plants, float cx, float cz, float h) {
    for (const LevelBuild& p : plants) {
        if (p.isExit && std::abs(p.position.x - cx) <= h && std::abs(p.position.z - cz) <= h)
            return true;
    }
    return false;
}

}  // namespace

// Single plants against one view: inside, on the border (which counts as on screen, as a bot on
// the border has no marker), just outside, behind, fallen.
TEST(PlantGuideView, APlantIsInViewInsideAndOnTheBorderOnly) {
    struct Case {
        const char* what;
        Vec3 at;
        bool fallen;
        bool inView;
    };
    for (const Case& c : {Case{"centre", {0, 0, 0}, false, true},
                          Case{"on the right border", {10, 0, 3}, false, true},
                          Case{"on a corner", {-10, 0, -10}, false, true},
                          Case{"just past the border", {10.01f, 0, 0}, false, false},
                          Case{"far off", {-30, 0, 5}, false, false},
                          Case{"in view but fallen", {1, 0, 1}, true, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<LevelBuild> plants(2);
        plants[0].position = c.at;
        plants[1].position = {60.0f, 0.5f, 60.0f};  // far away, so the blocks span a field
        game::PlantGuide guide;
        guide.reset(plants, inOrder(plants));
        if (c.fallen) guide.fell(plants[0]);
        EXPECT_EQ(guide.anyInView(squareView(0, 0, 10), Vec3(0.0f)), c.inView);
    }
    // Nothing stands: nothing in view; a view that looks away (depth below 0) sees nothing.
    game::PlantGuide empty;
    EXPECT_FALSE(empty.anyInView(squareView(0, 0, 10), Vec3(0.0f)));
    std::vector<LevelBuild> one(1);
    game::PlantGuide guide;
    guide.reset(one, inOrder(one));
    EXPECT_FALSE(guide.anyInView(squareView(0, 0, -10), Vec3(0.0f)));
    // The plants are relative to the field's origin.
    EXPECT_FALSE(guide.anyInView(squareView(0, 0, 10), Vec3(25.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(guide.anyInView(squareView(25, 0, 10), Vec3(25.0f, 0.0f, 0.0f)));
}

// A jittered field thinned out at random, against views of every size and place: the guide
// answers as a look at every standing plant would, and so does its nearest.
TEST(PlantGuideView, AnswersAsAScanOfEveryStandingPlant) {
    game::Tools& tools = game::Tools::getInstance();
    tools.setSeed(5);
    std::vector<LevelBuild> plants;
    for (int i = 0; i < 60; ++i) {
        for (int j = 0; j < 60; ++j) {
            LevelBuild p;
            p.position = {-15.0f + 0.5f * static_cast<float>(i) +
                              static_cast<float>(tools.random(-24, 24)) / 100.0f,
                          0.5f,
                          -15.0f + 0.5f * static_cast<float>(j) +
                              static_cast<float>(tools.random(-24, 24)) / 100.0f};
            plants.push_back(p);
        }
    }
    game::PlantGuide guide;
    guide.reset(plants, inOrder(plants));
    for (const int keepOneIn : {1, 3, 40, 600}) {
        for (LevelBuild& p : plants) {
            if (p.isExit && tools.random(0, keepOneIn) != 0) {
                p.isExit = false;
                guide.fell(p);
            }
        }
        for (int k = 0; k < 200; ++k) {
            const float cx = static_cast<float>(tools.random(-400, 400)) / 10.0f;
            const float cz = static_cast<float>(tools.random(-400, 400)) / 10.0f;
            const float h = static_cast<float>(tools.random(1, 200)) / 10.0f;
            ASSERT_EQ(guide.anyInView(squareView(cx, cz, h), Vec3(0.0f)),
                      bruteInView(plants, cx, cz, h))
                << "one in " << keepOneIn << ", view at " << cx << ", " << cz << " half side " << h;
            const Vec3 at{cx, 0.0f, cz};
            const LevelBuild* want = nullptr;
            float wantD2 = std::numeric_limits<float>::infinity();
            for (const LevelBuild& p : plants) {
                const float dx = p.position.x - at.x, dz = p.position.z - at.z;
                if (p.isExit && dx * dx + dz * dz < wantD2) {
                    wantD2 = dx * dx + dz * dz;
                    want = &p;
                }
            }
            float d2 = 0.0f;
            ASSERT_EQ(guide.nearest(at, d2), want) << "from " << cx << ", " << cz;
            if (want) {
                EXPECT_EQ(d2, wantD2);
            }
        }
    }
}
