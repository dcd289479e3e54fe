/*
 * Simulates fingers on a small UI scene and counts handler runs to pin down when a press and a
 * release make a click. Tests place buttons by centre and size in canvas units, queue finger
 * events on the scene's input and run a frame before they read the counters, since queued input
 * takes effect in a frame. The direct click call on the UI is the exception and answers at once.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using engine::Vec2;

namespace {

class UiClick : public uitest::UiFixture {};

// The button covers x -120..120 and y -250..-150, so the press at (10, -190) and the release at
// (-30, -220) are both inside it. The last frame has no input and shows that the click is not
// repeated.
TEST_F(UiClick, PressAndReleaseOnTheSameButtonClicksOnce) {
    int clicks = 0;
    button("Play", {0, -200}, {240, 100}, clicks);

    scene.input().fingerDown(0, screenAt({10, -190}));
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(clicks, 0);  // a press alone is no click
    EXPECT_TRUE(scene.ui().pointerCapturedByUi());
    scene.runFrame(uitest::kDt);
    scene.input().fingerUp(0, screenAt({-30, -220}));  // moved, but still on the button
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scene.ui().pointerCapturedByUi());
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, TapBetweenTwoFramesClicks) {
    int clicks = 0;
    button("Play", {0, 0}, {240, 100}, clicks);
    scene.input().fingerDown(0, screenAt({0, 0}));
    // Both events arrive before any frame, so the press has to count although the finger is
    // already up when the frame runs.
    scene.input().fingerUp(0, screenAt({0, 0}));
    scene.runFrame(uitest::kDt);
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClick, ReleaseElsewhereOrCancelDoesNotClick) {
    int a = 0, b = 0;
    button("A", {-200, 0}, {200, 100}, a);
    button("B", {200, 0}, {200, 100}, b);

    drag({{-200, 0}, {200, 0}});  // pressed on A, released on B
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    drag({{-200, 0}, {0, 300}});  // released on nothing
    EXPECT_EQ(a, 0);

    scene.input().fingerDown(0, screenAt({-200, 0}));
    scene.runFrame(uitest::kDt);
    scene.input().fingerCancel(0);
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(a, 0);

    // A plain tap after the failed presses shows that none of them, the cancelled one included,
    // leaves a state that blocks the next click.
    tap({-200, 0});
    EXPECT_EQ(a, 1);
}

TEST_F(UiClick, ClickOnANonReferenceScreen) {
    // Pixels are written out here instead of coming from screenAt, so the canvas scaling is
    // checked against numbers worked out by hand.
    scene.setScreenSize({540, 960});
    int clicks = 0;
    button("Corner", {200, -300}, {100, 100}, clicks);
    // Canvas (200, -300) at scale 0.75 is screen (270 + 150, 480 - 225).
    scene.input().fingerDown(0, {420, 255});
    scene.runFrame(uitest::kDt);
    scene.input().fingerUp(0, {420, 255});
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(clicks, 1);

    scene.setScreenSize({1920, 1080});
    // Canvas (200, -300) at scale 0.84375 from the centre (960, 540).
    const Vec2 wide{960 + 200 * 0.84375f, 540 - 300 * 0.84375f};
    EXPECT_TRUE(scene.ui().click(wide));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(scene.ui().click(wide + Vec2(60, 0)));  // 71 units right: off the button
}

TEST_F(UiClick, HandlerThatDestroysItsButtonIsSafe) {
    int clicks = 0;
    auto& b = button("Close", {0, 0}, {200, 100}, clicks);
    engine::GameObject* o = &b.gameObject();
    // This replaces the handler that counted clicks, so it must raise the counter itself. The
    // object pointer is captured by value.
    b.onClick = [&, o] {
        ++clicks;
        scene.destroy(o);
    };
    tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(canvasObject->find("Close"), nullptr);

    // Destroyed between press and release: no click, no dangling press.
    int other = 0;
    auto& next = button("Next", {0, 0}, {200, 100}, other);
    scene.input().fingerDown(0, screenAt({0, 0}));
    scene.runFrame(uitest::kDt);
    scene.destroy(&next.gameObject());
    scene.runFrame(uitest::kDt);
    scene.input().fingerUp(0, screenAt({0, 0}));
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(other, 0);
}

TEST_F(UiClick, SecondFingerDoesNotClickWhatTheFirstPressed) {
    int clicks = 0;
    button("Play", {0, 0}, {200, 100}, clicks);
    // Finger 0 lands above the button, which covers y -50..50, so the UI does not capture it.
    // While it stays down, a full tap by finger 1 on the button must not click.
    scene.input().fingerDown(0, screenAt({0, 300}));  // steering with finger 0
    scene.runFrame(uitest::kDt);
    EXPECT_FALSE(scene.ui().pointerCapturedByUi());
    scene.input().fingerDown(1, screenAt({0, 0}));
    scene.runFrame(uitest::kDt);
    scene.input().fingerUp(1, screenAt({0, 0}));
    scene.runFrame(uitest::kDt);
    scene.input().fingerUp(0, screenAt({0, 300}));
    scene.runFrame(uitest::kDt);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
