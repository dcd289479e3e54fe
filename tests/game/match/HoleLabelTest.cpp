#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "LogicFixture.h"
#include "engine/Camera.h"
#include "engine/ui/Text3D.h"
#include "game/actors/Hole.h"
#include "game/actors/LabelSpread.h"

using game::Hole;
using testing_support::LogicFixture;

namespace {

struct Projected {
    engine::Vec3 centre, rimTop, name, crown;
    float namePx = 0.0f;   // the name's line height on screen
    float crownPx = 0.0f;  // the crown's width on screen
};

// Mode and the hero's level; the name and the crown are judged on a 720 x 1280 screen.
struct HoleLabels : LogicFixture, ::testing::WithParamInterface<std::tuple<int, int>> {
    void SetUp() override {
        LogicFixture::SetUp();
        scene.setScreenSize({720.0f, 1280.0f});
    }
    void still(int n = 14) {
        for (int i = 0; i < n; ++i)
            frame(0.0f);
    }
    Projected project(Hole& h) {
        const engine::Camera& cam = *scene.mainCamera();
        const float s = h.show->transform().localScale.x;
        const engine::Vec3 c = h.show->transform().worldPosition();
        Projected p;
        p.centre = cam.worldToScreenPoint(c);
        // The far edge of the rim: the highest point of the hole's outline on screen.
        p.rimTop = p.centre;
        for (int k = 0; k < 72; ++k) {
            const float a = static_cast<float>(k) * 5.0f * engine::kDeg2Rad;
            const engine::Vec3 q = cam.worldToScreenPoint(
                c + Hole::kOuterRadius * s * engine::Vec3(std::sin(a), 0.0f, std::cos(a)));
            if (q.y > p.rimTop.y) p.rimTop = q;
        }
        p.name = cam.worldToScreenPoint(h.nameTxt->transform().worldPosition());
        p.crown = cam.worldToScreenPoint(h.crown->transform().worldPosition());
        const float f = 1.0f / std::tan(cam.fieldOfView * engine::kDeg2Rad * 0.5f);
        p.namePx = h.nameTxt->height * f * 640.0f / p.name.z;
        p.crownPx = h.crown->transform().lossyScale().x * f * 640.0f / p.crown.z;
        return p;
    }
};

}  // namespace

TEST_P(HoleLabels, NameAndCrownStayCentredAboveTheRimTheCrownOverTheName) {
    const auto [mode, level] = GetParam();
    writeMap(houses(1));
    build();
    startMatch(mode, 2);
    runUntilStarted();
    auto holes = logic().getHoles();
    for (size_t i = 0; i < holes.size(); ++i) {
        const float a = 2.0f * engine::kPi * static_cast<float>(i) / 10.0f;
        holes[i]->transform().localPosition = {40.0f * std::sin(a), 0.01f, 40.0f * std::cos(a)};
        holes[i]->setDir({0, 0, 0});
    }
    Hole& hero = *holes[0];
    hero.setLevel(level);
    hero.setCrownVisible(true);
    // A bot beside the hero, in view but off the screen's centre line; short names, so that
    // the two stay side by side and neither is pushed up.
    hero.nameTxt->text = "Me";
    Hole& bot = *holes[4];
    bot.nameTxt->text = "Bo";
    bot.setLevel(std::max(1, level - 1));
    bot.setCrownVisible(true);
    still();
    const engine::Vec3 at = hero.transform().localPosition;
    bot.transform().localPosition = at + engine::Vec3(6.0f, 0.0f, 4.0f);
    still(2);

    for (Hole* h : {&hero, &bot}) {
        SCOPED_TRACE(h == &hero ? "hero" : "bot");
        const Projected p = project(*h);
        // Centred: on the vertical screen line through the hole's centre, within a pixel or two
        // (a crown or a name off by its own size would be tens of pixels).
        EXPECT_NEAR(p.name.x, p.centre.x, 2.0f);
        EXPECT_NEAR(p.crown.x, p.centre.x, 2.0f);
        // The name's lower edge clears the rim; the crown's lower part clears the name's top.
        EXPECT_GT(p.name.y - 0.5f * p.namePx, p.rimTop.y);
        EXPECT_GT(p.crown.y - 0.6f * p.crownPx, p.name.y + 0.5f * p.namePx);
        // And both stay close above the hole, not off towards the top of the screen.
        EXPECT_LT(p.name.y - p.rimTop.y, 2.0f * p.namePx);
        EXPECT_GT(p.namePx, 16.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(ModesAndSizes, HoleLabels,
                         ::testing::Values(std::tuple{1, 1}, std::tuple{1, 8}, std::tuple{1, 16},
                                           std::tuple{1, Hole::kMaxLevel}, std::tuple{3, 2},
                                           std::tuple{3, 12}));

// Holes crowded on one spot: their names, pushed up the screen, never overlap, each keeps to
// its hole's vertical line and none goes below its own place over its rim.
TEST_F(HoleLabels, CrowdedNamesArePushedApartAndNeverOverlap) {
    writeMap(houses(1));
    build();
    startMatch(1, 2);
    runUntilStarted();
    auto holes = logic().getHoles();
    ASSERT_GE(holes.size(), 4u);
    const engine::Vec3 at = holes[0]->transform().localPosition;
    // Equal levels: none swallows another; a little apart, as a crowd is.
    for (size_t i = 0; i < holes.size(); ++i) {
        holes[i]->setDir({0, 0, 0});
        holes[i]->transform().localPosition =
            at + engine::Vec3(0.3f * static_cast<float>(i % 3), 0.0f, 0.4f * static_cast<float>(i));
    }
    still(2);
    const engine::Camera& cam = *scene.mainCamera();
    const float f = 1.0f / std::tan(cam.fieldOfView * engine::kDeg2Rad * 0.5f);
    struct Shown {
        float x0, x1, y0, y1, natural;
    };
    std::vector<Shown> names;
    for (Hole* h : holes) {
        const engine::Vec3 s = cam.worldToScreenPoint(h->nameTxt->transform().worldPosition());
        const float line = h->nameTxt->height * f * 640.0f / s.z;
        const float half = 0.5f * game::labelWidth(h->nameTxt->text, line);
        names.push_back({s.x - half, s.x + half, s.y - 0.5f * line, s.y + 0.5f * line, 0.0f});
        // Where the hole alone would put it: just over its rim on its own vertical line.
        EXPECT_NEAR(s.x, cam.worldToScreenPoint(h->show->transform().worldPosition()).x, 2.0f);
        EXPECT_GT(s.y - 0.5f * line, project(*h).rimTop.y - 1.0f);
    }
    int pushed = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            const Shown& a = names[i];
            const Shown& b = names[j];
            const bool overlap =
                a.x0 < b.x1 && b.x0 < a.x1 && a.y0 + 0.01f < b.y1 && b.y0 + 0.01f < a.y1;
            EXPECT_FALSE(overlap) << holes[i]->getName() << " and " << holes[j]->getName();
        }
        if (names[i].y0 > project(*holes[i]).rimTop.y + 3.0f * (names[i].y1 - names[i].y0))
            ++pushed;
    }
    EXPECT_GE(pushed, 3) << "a crowd on one spot stacks its names";
}
