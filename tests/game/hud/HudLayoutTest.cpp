/*
 * Checks that pieces of the interface do not cover each other, by comparing rectangles measured on
 * the built scene. Both tests put the HUD up through show(), with no match running, then set a
 * progress value and collect boxes with boxOf for one widget or boxesUnder for a whole subtree.
 * The first test sweeps the clear bar through its range, and the second holds the frame-rate label
 * against the diamond counter and each mode's panels. Size checks on the collected lists come
 * before the overlap loops, since an empty list would let those loops pass without comparing
 * anything.
 */
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/ProgressHandle.h"
#include "game/screens/FpsLabel.h"
#include "support/Screens.h"
#include "support/UiBoxes.h"

using testing_support::boxesUnder;
using testing_support::boxOf;
using testing_support::HudFixture;
using testing_support::Rect;
using testing_support::screen;

namespace {

// Prints a box as its low corner, then its high corner, so a failed overlap check shows by how
// much the two boxes meet.
std::string describe(const Rect& r) {
    return "[" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + " .. " +
           std::to_string(r.x1) + ", " + std::to_string(r.y1) + "]";
}

}  // namespace

// The knob rides the clear bar's fill from end to end; the share it reports never sits under it.
TEST_F(HudFixture, ClearShareNeverMeetsTheBarsKnob) {
    show(2);
    ASSERT_NE(hud().clearScoreBarHander, nullptr);
    ASSERT_NE(hud().clearScore, nullptr);
    auto* handle =
        hud().clearScoreBar->gameObject().parent()->getComponent<game::ProgressHandle>();
    ASSERT_NE(handle, nullptr);
    // Starts far left of the canvas so that the first step, at 0%, passes the strict greater-than
    // check below.
    float lastKnobX = -1e9f;
    for (int i = 0; i <= 100; ++i) {
        hud().setScore(static_cast<float>(i) / 100.0f);
        // No frame runs in this loop, so the knob's follow-up step is called by hand; without it
        // the knob would still stand where the previous share left it.
        handle->lateUpdate();
        const Rect knob =
            boxOf(hud().clearScoreBarHander->gameObject(), hud().clearScoreBarHander->size);
        std::vector<Rect> share;
        boxesUnder(hud().clearScore->gameObject(), share);
        ASSERT_EQ(share.size(), 1u);
        EXPECT_FALSE(knob.overlaps(share[0]))
            << i << "%: knob " << describe(knob) << " over the share " << describe(share[0]);
        EXPECT_GT(knob.x0, lastKnobX) << "the knob moves with the share";
        lastKnobX = knob.x0;
    }
    EXPECT_EQ(hud().clearScore->text, "100%");
}

// The frame-rate label, once on, meets nothing the HUD of any mode shows, the clock panels
// above all, nor the diamond counter of the front end.
TEST_F(HudFixture, FrameRateLabelMeetsNoPanelOfAnyModeNorTheDiamondCounter) {
    ASSERT_NE(screen<game::FpsLabel>(refs), nullptr);
    screen<game::FpsLabel>(refs)->setVisible(true);
    std::vector<Rect> label;
    boxesUnder(*screen<game::FpsLabel>(refs)->panel, label);
    ASSERT_FALSE(label.empty());
    // The label itself must lie inside a 720 by 1280 area centred on the origin; otherwise it
    // could avoid the panels merely by being off the canvas.
    for (const Rect& l : label) {
        EXPECT_GE(l.x0, -360.0f);
        EXPECT_LE(l.x1, 360.0f);
        EXPECT_GE(l.y0, -640.0f);
        EXPECT_LE(l.y1, 640.0f);
    }

    const engine::GameObject* counter = refs.canvas->find("FrontTop/Diamonds");
    ASSERT_NE(counter, nullptr);
    std::vector<Rect> counterBoxes;
    boxesUnder(*counter, counterBoxes);
    ASSERT_FALSE(counterBoxes.empty());
    for (const Rect& c : counterBoxes) {
        for (const Rect& l : label)
            EXPECT_FALSE(l.overlaps(c)) << "diamond counter " << describe(c);
    }

    struct Case {
        int mode;
        bool reward;
        const engine::Text* clock;  // nullptr: the ordinary level has no clock
    };
    // The level mode appears twice because the reward flag selects a different panel for the same
    // mode number.
    for (const Case& c : {Case{1, false, hud().classicTime}, Case{2, false, hud().clearTime},
                          Case{3, false, nullptr}, Case{3, true, hud().rewardTime}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.reward ? " reward" : ""));
        show(c.mode, c.reward);
        hud().setScore(0.4163f);
        frame();
        if (c.clock) {
            // The whole clock card: the text's parent carries the card's picture.
            std::vector<Rect> clock;
            boxesUnder(*c.clock->gameObject().parent(), clock);
            ASSERT_FALSE(clock.empty());
        }
        std::vector<Rect> shownBoxes;
        boxesUnder(hud().gameObject(), shownBoxes);
        // A floor on the number of boxes, so that a HUD that failed to appear cannot pass for one
        // without overlaps.
        ASSERT_GE(shownBoxes.size(), 8u);
        for (const Rect& b : shownBoxes) {
            for (const Rect& l : label)
                EXPECT_FALSE(l.overlaps(b)) << "a HUD box " << describe(b);
        }
    }
}
