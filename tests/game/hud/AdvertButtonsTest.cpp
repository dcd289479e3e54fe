#include <algorithm>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/Guide.h"
#include "support/UiBoxes.h"

using testing_support::HudFixture;

using testing_support::boxesUnder;
using testing_support::boxOf;
using testing_support::Rect;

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
