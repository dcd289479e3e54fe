#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;

namespace {

struct ClampCase {
    Vec2 viewport;
    Vec2 content;
    bool horizontal;
    Vec2 asked;
    Vec2 got;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << "content " << c.content.x << "x" << c.content.y << " asked " << c.asked.x << ", "
        << c.asked.y;
}

class ScrollViewClamp : public uitest::UiFixture,
                        public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollViewClamp, OffsetStaysWithinTheContent) {
    const auto& c = GetParam();
    auto* o = scene.createObject("Scroll", canvasObject);
    auto& view = o->addComponent<engine::ScrollView>();
    view.viewportSize = c.viewport;
    view.contentSize = c.content;
    view.horizontal = c.horizontal;
    view.content = scene.createObject("Content", o);
    view.setOffset(c.asked);
    EXPECT_FLOAT_EQ(view.offset().x, c.got.x);
    EXPECT_FLOAT_EQ(view.offset().y, c.got.y);
    // The content's top-left sits at the viewport's top-left, moved by the offset.
    const auto& p = view.content->transform().localPosition;
    EXPECT_FLOAT_EQ(p.x, -c.viewport.x * 0.5f - c.got.x);
    EXPECT_FLOAT_EQ(p.y, c.viewport.y * 0.5f + c.got.y);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollViewClamp,
    ::testing::Values(ClampCase{{400, 600}, {400, 1000}, false, {0, 150}, {0, 150}},
                      ClampCase{{400, 600}, {400, 1000}, false, {0, -50}, {0, 0}},
                      ClampCase{{400, 600}, {400, 1000}, false, {0, 5000}, {0, 400}},
                      ClampCase{{400, 600}, {400, 1000}, false, {80, 100}, {0, 100}},  // no x
                      ClampCase{{400, 600}, {900, 1000}, true, {800, 100}, {500, 100}},
                      ClampCase{{400, 600}, {300, 200}, true, {50, 50}, {0, 0}},  // fits: no scroll
                      ClampCase{{400, 600}, {400, 1000}, false, {0, kNaN}, {0, 0}}));

class ScrollViewDrag : public uitest::UiFixture {
  protected:
    engine::ScrollView* view = nullptr;
    int clicks = 0;

    ScrollViewDrag() {
        auto* o = scene.createObject("Scroll", canvasObject);
        o->transform().localPosition = {0, -100, 0};
        view = &o->addComponent<engine::ScrollView>();
        view->viewportSize = {600, 800};
        view->contentSize = {600, 2000};
        // These follow the finger exactly; the glide after a flick is tested on its own.
        view->deceleration = 0.0f;
        view->content = scene.createObject("Content", o);
        // First row: content (300, -100) is canvas (0, 200).
        button("Item", {300, -100}, {500, 150}, clicks, view->content);
        scene.runFrame(uitest::kDt);
    }
};

TEST_F(ScrollViewDrag, DragScrollsWithTheFingerAndCancelsTheClick) {
    drag({{0, 200}, {0, 250}, {0, 350}});
    EXPECT_FLOAT_EQ(view->offset().y, 150.0f);
    EXPECT_EQ(clicks, 0);
    // The item moved with the content (now y 275..425, cut at the viewport's top, 300).
    EXPECT_FALSE(scene.ui().hitTest(screenAt({0, 200})).button);
    EXPECT_TRUE(scene.ui().hitTest(screenAt({0, 290})).button);
    EXPECT_FALSE(scene.ui().hitTest(screenAt({0, 350})).button);

    drag({{0, 250}, {0, 150}});  // back down
    EXPECT_FLOAT_EQ(view->offset().y, 50.0f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewDrag, SmallWobbleIsStillAClick) {
    drag({{0, 200}, {4, 205}, {3, 208}});  // under the threshold
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(view->offset().y, 0.0f);
}

TEST_F(ScrollViewDrag, DragPastTheEndsClampsAndDragOutsideDoesNothing) {
    drag({{0, 200}, {0, 0}, {0, -400}});  // pulling the top down
    EXPECT_FLOAT_EQ(view->offset().y, 0.0f);
    drag({{0, -400}, {0, 500}});  // from the bottom of the viewport, far up
    EXPECT_FLOAT_EQ(view->offset().y, 900.0f);
    drag({{0, 500}, {0, 600}, {0, 300}});  // starts above the viewport (top at y = 300)
    EXPECT_FLOAT_EQ(view->offset().y, 900.0f);

    // On a smaller screen the drag is measured in canvas units, not pixels.
    scene.setScreenSize({540, 960});
    view->setOffset({0, 0});
    drag({{0, 200}, {0, 300}});
    EXPECT_NEAR(view->offset().y, 100.0f, 1e-3f);
}

TEST_F(ScrollViewDrag, ContentSizeShrinkReclampsNextFrame) {
    view->setOffset({0, 1000});
    view->contentSize = {600, 1000};
    scene.runFrame(uitest::kDt);
    EXPECT_FLOAT_EQ(view->offset().y, 200.0f);
}

}  // namespace

namespace {

// The same list with its glide on, as the game uses it.
class ScrollViewGlide : public uitest::UiFixture {
  protected:
    engine::ScrollView* view = nullptr;
    int clicks = 0;

    ScrollViewGlide() {
        auto* o = scene.createObject("Scroll", canvasObject);
        o->transform().localPosition = {0, -100, 0};
        view = &o->addComponent<engine::ScrollView>();
        view->viewportSize = {600, 800};
        view->contentSize = {600, 2000};
        view->content = scene.createObject("Content", o);
        button("Item", {300, -100}, {500, 150}, clicks, view->content);
        button("Lower", {300, -700}, {500, 150}, lowerClicks, view->content);
        scene.runFrame(uitest::kDt);
    }
    int lowerClicks = 0;
    // The canvas y of the lower item's centre at the current offset.
    float lowerY() const { return 300.0f - 700.0f + view->offset().y; }

    // A finger pressed at from, moved by step each frame for n frames, then lifted without a
    // still frame in between (the up comes with the last move).
    void flick(engine::Vec2 from, engine::Vec2 step, int n) {
        scene.input().fingerDown(0, screenAt(from));
        scene.runFrame(uitest::kDt);
        engine::Vec2 p = from;
        for (int i = 0; i < n; ++i) {
            p += step;
            scene.input().fingerMove(0, screenAt(p));
            if (i == n - 1) scene.input().fingerUp(0, screenAt(p));
            scene.runFrame(uitest::kDt);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.runFrame(uitest::kDt);
    }
};

TEST_F(ScrollViewGlide, AFlickGlidesOnSlowsDownAndStops) {
    flick({0, 0}, {0, 20}, 5);  // 20 units a frame upward: 1200 units per second
    const float released = view->offset().y;
    EXPECT_GT(view->velocity().y, 500.0f);
    frames(1);
    const float afterOne = view->offset().y - released;
    EXPECT_GT(afterOne, 5.0f);  // still moving the same way
    frames(5);
    const float laterStep = view->offset().y;
    frames(1);
    EXPECT_LT(view->offset().y - laterStep, afterOne);  // slower than at first
    frames(120);
    EXPECT_EQ(view->velocity(), engine::Vec2(0.0f));
    const float rest = view->offset().y;
    // About speed / deceleration past the release point, never a runaway.
    EXPECT_GT(rest - released, 80.0f);
    EXPECT_LT(rest - released, 400.0f);
    frames(10);
    EXPECT_FLOAT_EQ(view->offset().y, rest);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewGlide, AFingerHeldStillBeforeLiftingLeavesNoGlide) {
    drag({{0, 0}, {0, 40}, {0, 80}, {0, 120}, {0, 120}, {0, 120}, {0, 120}, {0, 120}});
    const float rest = view->offset().y;
    frames(30);
    EXPECT_NEAR(view->offset().y, rest, 1.0f);
    EXPECT_EQ(view->velocity(), engine::Vec2(0.0f));
}

TEST_F(ScrollViewGlide, AGlideStopsAtTheEnd) {
    view->setOffset({0, 1100});
    flick({0, -300}, {0, 60}, 5);
    frames(60);
    EXPECT_FLOAT_EQ(view->offset().y, 1200.0f);
    EXPECT_EQ(view->velocity(), engine::Vec2(0.0f));
}

TEST_F(ScrollViewGlide, ATouchCatchesTheGlideWithoutClicking) {
    view->setOffset({0, 0});
    flick({0, -200}, {0, -30}, 1);  // pulls down at the top: nothing to glide
    flick({0, -300}, {0, 40}, 4);
    ASSERT_GT(glm::length(view->velocity()), engine::ScrollView::kCatchSpeed);
    // Press the lower item while the list still glides.
    const float y = lowerY();
    scene.input().fingerDown(0, screenAt({0, y}));
    scene.runFrame(uitest::kDt);
    const float held = view->offset().y;
    EXPECT_EQ(view->velocity(), engine::Vec2(0.0f));
    scene.input().fingerUp(0, screenAt({0, y}));
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(lowerClicks, 0);
    EXPECT_FLOAT_EQ(view->offset().y, held);
    // Once it stands still, a tap clicks again.
    tap({0, lowerY()});
    EXPECT_EQ(lowerClicks, 1);
}

struct WheelCase {
    const char* name;
    float startY;
    engine::Vec2 notches;
    float endY;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollViewWheel : public ScrollViewGlide, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ScrollViewWheel, StepsPerNotchWithinTheContent) {
    const WheelCase& c = GetParam();
    view->setOffset({0, c.startY});
    scene.input().wheelScrolled(screenAt({0, 0}), c.notches);
    scene.runFrame(uitest::kDt);
    EXPECT_FLOAT_EQ(view->offset().y, c.endY);
    // The turn counts for one frame only.
    scene.runFrame(uitest::kDt);
    EXPECT_FLOAT_EQ(view->offset().y, c.endY);
    EXPECT_EQ(scene.input().wheelThisFrame(), engine::Vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollViewWheel,
    ::testing::Values(WheelCase{"towards the user scrolls down", 0, {0, -1}, 120},
                      WheelCase{"away scrolls up", 600, {0, 2}, 360},
                      WheelCase{"turns before a frame add up", 0, {0, -2.5f}, 300},
                      WheelCase{"clamps at the top", 100, {0, 3}, 0},
                      WheelCase{"clamps at the bottom", 1150, {0, -3}, 1200},
                      WheelCase{"sideways does nothing to a vertical list", 300, {2, 0}, 300}));

TEST_F(ScrollViewGlide, WheelOnlyScrollsTheListUnderThePointer) {
    scene.input().wheelScrolled(screenAt({0, 450}), {0, -2});  // above the viewport (top 300)
    scene.runFrame(uitest::kDt);
    EXPECT_FLOAT_EQ(view->offset().y, 0.0f);
    // A panel over the list takes the wheel as it takes taps.
    panel("Popup", {0, 0}, {720, 1280});
    scene.input().wheelScrolled(screenAt({0, 0}), {0, -2});
    scene.runFrame(uitest::kDt);
    EXPECT_FLOAT_EQ(view->offset().y, 0.0f);
}

TEST_F(ScrollViewGlide, WheelOverAnItemScrollsAndStopsAGlide) {
    flick({0, -300}, {0, 40}, 4);
    ASSERT_GT(glm::length(view->velocity()), 0.0f);
    const float before = view->offset().y;
    scene.input().wheelScrolled(screenAt({0, lowerY()}), {0, -1});
    scene.runFrame(uitest::kDt);
    EXPECT_FLOAT_EQ(view->offset().y, before + 120.0f);
    EXPECT_EQ(view->velocity(), engine::Vec2(0.0f));
}

TEST_F(ScrollViewGlide, ScrollToShowMovesAsLittleAsNeeded) {
    view->scrollToShow(-900, -1050);  // below the view: its bottom comes to the view's bottom
    EXPECT_FLOAT_EQ(view->offset().y, 250.0f);
    view->scrollToShow(-400, -500);  // already in view: nothing moves
    EXPECT_FLOAT_EQ(view->offset().y, 250.0f);
    view->scrollToShow(-100, -200, 20);  // above: its top (with the margin) comes to the top
    EXPECT_FLOAT_EQ(view->offset().y, 80.0f);
    view->scrollToShow(-1900, -2000, 50);  // the margin stops at the content's end
    EXPECT_FLOAT_EQ(view->offset().y, 1200.0f);
}

}  // namespace
