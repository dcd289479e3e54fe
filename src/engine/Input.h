#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
};

// Per-frame input. The platform (or a test) reports raw events between frames; beginFrame()
// turns them into this frame's touches with their phases. The mouse is finger 0.
class Input final {
  public:
    // Raw events, positions in screen pixels with the origin at the bottom-left.
    void fingerDown(int fingerId, Vec2 position);
    void fingerMove(int fingerId, Vec2 position);
    void fingerUp(int fingerId, Vec2 position);
    void fingerCancel(int fingerId);

    // Text typed (UTF-8), the IME's composition in progress, and the editing keys.
    void textTyped(const std::string& utf8) { mTyped += utf8; }
    void setComposition(std::string utf8) { mComposition = std::move(utf8); }
    void backspacePressed() { ++mBackspaces; }
    void submitPressed() { mSubmit = true; }
    void backPressed() { mBack = true; }
    // An arrow key or the d-pad moving a screen's focus in reading order: +1 on to the next
    // button (right, down), -1 back (left, up). Several presses before a frame add up.
    void navigatePressed(int step) { mNavigate += step; }
    // The window lost the focus or was minimised: a match in progress should pause.
    void focusLost() { mFocusLost = true; }
    // The frame-rate label's key (F3).
    void fpsTogglePressed() { mFpsToggle = true; }
    // A mouse wheel turned over a screen point (pixels, origin bottom-left), in notches: y > 0
    // away from the user, x > 0 to the right. Several turns before a frame add up.
    void wheelScrolled(Vec2 position, Vec2 notches) {
        mWheel += notches;
        mWheelPosition = position;
    }

    // Keyboard or gamepad steering, x right and y up, length at most 1; zero when released.
    void setSteer(Vec2 steer) { mSteer = steer; }

    // Called by the scene at the start of each frame.
    void beginFrame();

    const std::vector<Touch>& touches() const { return mTouches; }
    const Touch* touch(int fingerId) const;

    // The primary pointer: finger 0 if down, else the lowest finger id.
    bool pointerPressedThisFrame() const { return mPointerPressed; }
    bool pointerReleasedThisFrame() const { return mPointerReleased; }
    bool pointerHeld() const { return mPointerHeld; }
    Vec2 pointerPosition() const { return mPointerPosition; }

    const std::string& typedThisFrame() const { return mFrameTyped; }
    const std::string& composition() const { return mComposition; }
    int backspacesThisFrame() const { return mFrameBackspaces; }
    bool submitThisFrame() const { return mFrameSubmit; }
    bool backThisFrame() const { return mFrameBack; }
    int navigateThisFrame() const { return mFrameNavigate; }
    bool focusLostThisFrame() const { return mFrameFocusLost; }
    bool fpsToggleThisFrame() const { return mFrameFpsToggle; }
    // Zero when the wheel did not turn since the last frame.
    Vec2 wheelThisFrame() const { return mFrameWheel; }
    Vec2 wheelPosition() const { return mWheelPosition; }
    Vec2 steer() const { return mSteer; }

  private:
    struct Finger {
        int id = 0;
        Vec2 position{0.0f};
        bool down = true;    // still touching
        bool began = true;   // began since the last frame
        bool moved = false;  // moved since the last frame
        bool cancelled = false;
    };
    std::vector<Finger> mFingers;
    std::vector<Touch> mTouches;

    bool mPointerPressed = false;
    bool mPointerReleased = false;
    bool mPointerHeld = false;
    Vec2 mPointerPosition{0.0f};

    std::string mTyped, mFrameTyped, mComposition;
    int mBackspaces = 0, mFrameBackspaces = 0;
    bool mSubmit = false, mFrameSubmit = false;
    bool mBack = false, mFrameBack = false;
    int mNavigate = 0, mFrameNavigate = 0;
    bool mFocusLost = false, mFrameFocusLost = false;
    bool mFpsToggle = false, mFrameFpsToggle = false;
    Vec2 mWheel{0.0f}, mFrameWheel{0.0f}, mWheelPosition{0.0f};
    Vec2 mSteer{0.0f};
};

}  // namespace engine
