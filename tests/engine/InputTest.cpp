/*
 * Feeds finger, text and key events to the input state and checks what game code reads back.
 * Events arrive between frames, and beginFrame turns them into the phases and one-frame flags that
 * the queries report. Each test therefore sends its events first, calls beginFrame, and only then
 * asserts.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"

using namespace engine;

TEST(Input, PhasesFollowTheFinger) {
    Input in;
    in.fingerDown(0, {10, 20});
    in.beginFrame();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_TRUE(in.pointerHeld());

    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_FALSE(in.pointerPressedThisFrame());

    in.fingerMove(0, {15, 25});
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.pointerPosition(), Vec2(15, 25));

    in.fingerUp(0, {16, 26});
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    EXPECT_FALSE(in.pointerHeld());

    // An ended touch is still listed in the frame that reports its release; the next beginFrame
    // drops it.
    in.beginFrame();
    EXPECT_TRUE(in.touches().empty());
    EXPECT_FALSE(in.pointerReleasedThisFrame());
}

TEST(Input, TapBetweenTwoFramesBeginsThenEnds) {
    Input in;
    in.fingerDown(0, {1, 1});
    in.fingerUp(0, {1, 1});
    // Down and up both came before this frame, yet only Began shows. The release waits one more
    // frame, so a very short tap still gives a press and a release.
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(in.pointerReleasedThisFrame());
}

TEST(Input, SeveralFingersAndCancel) {
    Input in;
    in.fingerDown(3, {1, 1});
    in.fingerDown(1, {2, 2});
    in.beginFrame();
    EXPECT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.pointerPosition(), Vec2(2, 2));  // lowest id is primary without finger 0
    in.fingerCancel(3);
    in.beginFrame();
    EXPECT_EQ(in.touch(3)->phase, TouchPhase::Cancelled);
    // Cancelling finger 3 leaves finger 1 alone.
    EXPECT_EQ(in.touch(1)->phase, TouchPhase::Stationary);
    in.beginFrame();
    EXPECT_EQ(in.touch(3), nullptr);
}

TEST(Input, TextAndKeysLastOneFrame) {
    Input in;
    in.textTyped("你");
    in.textTyped("好");
    in.backspacePressed();
    in.backPressed();
    in.beginFrame();
    EXPECT_EQ(in.typedThisFrame(), "你好");
    EXPECT_EQ(in.backspacesThisFrame(), 1);
    EXPECT_TRUE(in.backThisFrame());
    in.beginFrame();
    EXPECT_EQ(in.typedThisFrame(), "");
    EXPECT_FALSE(in.backThisFrame());
}
