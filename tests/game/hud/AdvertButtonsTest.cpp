#include <algorithm>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/Guide.h"

using testing_support::HudFixture;

namespace {

struct Rect {
    float x0, y0, x1, y1;
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The canvas-space box around a centred rectangle of this size on the object, turned or not.
Rect boxOf(const engine::GameObject& o, engine::Vec2 size) {
    const engine::Canvas* canvas = engine::Canvas::of(o);
    const engine::Mat4 m = canvas->localToCanvas(o);
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sy : {-0.5f, 0.5f}) {
            const engine::Vec4 p = m * engine::Vec4(sx * size.x, sy * size.y, 0.0f, 1.0f);
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x),
                 std::max(r.y1, p.y)};
        }
    }
    return r;
}

// Every picture and text box under an object, in canvas space. A label draws upright at its
// turned place, so its box is taken upright too (as wide as its whole box, not just the name).
void boxesUnder(const engine::GameObject& o, std::vector<Rect>& out) {
    if (!o.activeSelf()) return;
    if (const auto* img = o.getComponent<engine::Image>()) out.push_back(boxOf(o, img->size));
    if (const auto* text = o.getComponent<engine::Text>()) {
        const Rect turned = boxOf(o, {0.0f, 0.0f});
        const float cx = turned.x0, cy = turned.y0;
        out.push_back({cx - text->size.x / 2, cy - text->size.y / 2, cx + text->size.x / 2,
                       cy + text->size.y / 2});
    }
    for (const auto& child : o.children())
        boxesUnder(*child, out);
}

}  // namespace

// The markers run their whole circle with the longest name a bot can have: nothing they draw
// may touch either advert button, badge and caption included.
TEST_F(HudFixture, MarkersNeverReachTheAdvertButtons) {
    start(1);
    ASSERT_FALSE(hud().playerGuides().empty());
    game::Guide& guide = *hud().playerGuides().front();
    guide.setName("WWWWWWWWWWWW");
    std::vector<Rect> buttons;
    for (const engine::GameObject* b : {hud().btnAddSpeed, hud().btnMax}) {
        ASSERT_TRUE(testing_support::shown(b));
        boxesUnder(*b, buttons);
    }
    ASSERT_GE(buttons.size(), 6u);
    for (int deg = 0; deg < 360; ++deg) {
        hud().setPlayerGuide(1, static_cast<float>(deg), true);
        guide.lateUpdate();  // keeps the name's backing upright, as each frame does
        std::vector<Rect> marker;
        boxesUnder(guide.gameObject(), marker);
        ASSERT_GE(marker.size(), 3u);
        for (const Rect& m : marker) {
            for (const Rect& b : buttons) {
                ASSERT_FALSE(m.overlaps(b))
                    << "marker at " << deg << " degrees: [" << m.x0 << ", " << m.y0 << " .. "
                    << m.x1 << ", " << m.y1 << "] over a button's [" << b.x0 << ", " << b.y0
                    << " .. " << b.x1 << ", " << b.y1 << "]";
            }
        }
    }
    // And the buttons stay on the canvas, clear of the ranking and the buff badges.
    std::vector<Rect> others;
    for (const engine::GameObject* o : {hud().tipSpeed, hud().tipScore})
        others.push_back(boxOf(*o, {190.0f, 58.0f}));  // the badge's card
    for (const engine::Bar* row : hud().classicPlayers)
        others.push_back(boxOf(row->gameObject(), {300.0f, 42.0f}));
    for (const Rect& b : buttons) {
        EXPECT_GE(b.x0, -360.0f);
        EXPECT_LE(b.x1, 360.0f);
        for (const Rect& o : others)
            EXPECT_FALSE(b.overlaps(o));
    }
}
