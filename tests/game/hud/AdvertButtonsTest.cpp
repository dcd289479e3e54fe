#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/Camera.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"
#include "game/actors/Hole.h"
#include "game/hud/Guide.h"
#include "game/screens/FpsLabel.h"
#include "support/Screens.h"
#include "support/UiBoxes.h"

using testing_support::HudFixture;

using testing_support::boxesUnder;
using testing_support::Rect;

namespace {

std::string describe(const Rect& r) {
    return "[" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + " .. " +
           std::to_string(r.x1) + ", " + std::to_string(r.y1) + "]";
}

// The window shapes the canvas is fitted to: the phone's own, a landscape window, a tall one.
struct AdvertButtons : HudFixture, ::testing::WithParamInterface<engine::Vec2> {
    engine::Vec2 shape() const { return GetParam(); }

    std::vector<Rect> buttons() {
        std::vector<Rect> out;
        for (const engine::GameObject* b : {hud().btnAddSpeed, hud().btnMax}) {
            EXPECT_TRUE(testing_support::shown(b));
            if (b) boxesUnder(*b, out);
        }
        return out;
    }
    engine::Vec2 toCanvas(engine::Vec3 screen) const {
        return engine::Canvas::screenToCanvas({screen.x, screen.y}, shape());
    }
    // The hero's hole on the canvas: its rim as the camera sees it, a convex outline.
    std::vector<engine::Vec2> holeOutline(const game::Hole& h) const {
        const engine::Camera& cam = *scene.mainCamera();
        const float r = game::Hole::kOuterRadius * h.show->transform().localScale.x;
        const engine::Vec3 c = h.show->transform().worldPosition();
        std::vector<engine::Vec2> out;
        for (int k = 0; k < 180; ++k) {
            const float a = static_cast<float>(k) * 2.0f * engine::kDeg2Rad;
            out.push_back(
                toCanvas(cam.worldToScreenPoint(c + r * engine::Vec3(std::sin(a), 0, std::cos(a)))));
        }
        return out;
    }
    // Its name, as wide as the longest name with every character a square, the crown's room
    // over it, and room under it for being pushed down by a stack of other names.
    Rect nameBox(const game::Hole& h) const {
        const engine::Camera& cam = *scene.mainCamera();
        const engine::Vec3 s = cam.worldToScreenPoint(h.nameTxt->transform().worldPosition());
        const float f = 1.0f / std::tan(cam.fieldOfView * engine::kDeg2Rad * 0.5f);
        const float line =
            h.nameTxt->height * f * shape().y * 0.5f / s.z / engine::Canvas::scaleFor(shape());
        const engine::Vec2 c = toCanvas(s);
        const float half = 12.0f * line / 2.0f;
        return {c.x - half, c.y - 0.5f * line - 5.0f * line, c.x + half, c.y + 2.5f * line};
    }
    void expectApart(const std::vector<Rect>& these, const Rect& other, const std::string& what) {
        for (const Rect& b : these)
            EXPECT_FALSE(b.overlaps(other)) << what << " " << describe(other) << " meets a button "
                                            << describe(b);
    }
};

// Whether a box meets a convex outline: a corner of one inside the other, or two edges crossing.
bool meets(const Rect& r, const std::vector<engine::Vec2>& poly) {
    auto cross = [](engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    const size_t n = poly.size();
    auto insidePoly = [&](engine::Vec2 p) {
        bool pos = false, neg = false;
        for (size_t i = 0; i < n; ++i) {
            const float c = cross(poly[i], poly[(i + 1) % n], p);
            pos = pos || c > 0.0f;
            neg = neg || c < 0.0f;
        }
        return !(pos && neg);
    };
    const engine::Vec2 corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    for (const engine::Vec2& c : corners) {
        if (insidePoly(c)) return true;
    }
    for (const engine::Vec2& p : poly) {
        if (p.x > r.x0 && p.x < r.x1 && p.y > r.y0 && p.y < r.y1) return true;
    }
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec2 a = poly[i], b = poly[(i + 1) % n];
        for (int k = 0; k < 4; ++k) {
            const engine::Vec2 c = corners[k], d = corners[(k + 1) % 4];
            if (cross(a, b, c) * cross(a, b, d) < 0.0f && cross(c, d, a) * cross(c, d, b) < 0.0f)
                return true;
        }
    }
    return false;
}

}  // namespace

// At every hero level the hole, its name and the crown over it stay clear of both buttons.
TEST_P(AdvertButtons, NeverMeetTheHeroOrItsNameAtAnyLevel) {
    scene.setScreenSize(shape());
    for (const int mode : {1, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        start(mode);
        frames(30, 0.0f);  // the camera leaves its start tilt
        game::Hole& hero = *logic().getHoles().front();
        const std::vector<Rect> shown = buttons();
        ASSERT_GE(shown.size(), 6u);
        for (int level = 1; level <= game::Hole::kMaxLevel; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            hero.setLevel(level);
            frames(14, 0.0f);
            ASSERT_FALSE(hero.isScaling());
            const std::vector<engine::Vec2> hole = holeOutline(hero);
            ASSERT_GT(std::abs(hole[0].y - hole[90].y), 20.0f);
            for (const Rect& b : shown)
                EXPECT_FALSE(meets(b, hole)) << "the hero's hole meets a button " << describe(b);
            expectApart(shown, nameBox(hero), "the hero's name");
        }
        logic().onGameOver();
        frames(2);
    }
}

// Nothing a marker draws, anywhere on its circle and with the longest name, meets a button; nor
// does any panel of any mode, the buff badges or the frame-rate label.
TEST_P(AdvertButtons, NeverMeetAMarkerOrAPanel) {
    scene.setScreenSize(shape());
    start(1);
    ASSERT_FALSE(hud().playerGuides().empty());
    game::Guide& guide = *hud().playerGuides().front();
    guide.setName("WWWWWWWWWWWW");
    const std::vector<Rect> shown = buttons();
    for (int deg = 0; deg < 360; ++deg) {
        hud().setPlayerGuide(1, static_cast<float>(deg), true);
        guide.lateUpdate();  // keeps the name's backing upright, as each frame does
        std::vector<Rect> marker;
        boxesUnder(guide.gameObject(), marker);
        ASSERT_GE(marker.size(), 3u);
        for (const Rect& m : marker)
            expectApart(shown, m, "the marker at " + std::to_string(deg) + " degrees");
    }
    hud().setPlayerGuide(1, 0.0f, false);

    auto* fpsLabel = testing_support::screen<game::FpsLabel>(refs);
    ASSERT_NE(fpsLabel, nullptr);
    fpsLabel->setVisible(true);
    std::vector<Rect> fps;
    boxesUnder(*fpsLabel->panel, fps);
    ASSERT_FALSE(fps.empty());
    for (const Rect& f : fps)
        expectApart(shown, f, "the frame-rate label");

    for (const auto& [mode, reward] : {std::pair{1, false}, std::pair{2, false},
                                       std::pair{3, false}, std::pair{3, true}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + (reward ? " reward" : ""));
        show(mode, reward);
        hud().setTipSpeedVisible(true);
        hud().setTipScoreVisible(true);
        hud().setPlayer({90, 60, 30, 10}, {"A", "B", "C", "D"}, 7);  // the hero's own row too
        std::vector<Rect> panels;
        for (const auto& child : hud().gameObject().children()) {
            if (child.get() != hud().btnAddSpeed && child.get() != hud().btnMax)
                boxesUnder(*child, panels);
        }
        ASSERT_GE(panels.size(), 8u);
        for (const Rect& p : panels)
            expectApart(shown, p, "a panel's box");
        // And the buttons stay on the screen, in its bottom corners.
        const engine::Vec2 half = shape() * 0.5f / engine::Canvas::scaleFor(shape());
        for (const Rect& b : shown) {
            EXPECT_GE(b.x0, -half.x);
            EXPECT_LE(b.x1, half.x);
            EXPECT_GE(b.y0, -half.y);
            EXPECT_LE(b.y1, -half.y + 120.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, AdvertButtons,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{1280, 720},
                                           engine::Vec2{600, 1400}));
