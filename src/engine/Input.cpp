/*
 * Gathers raw finger, key and wheel events between frames and turns them into a snapshot that
 * stays fixed until the next beginFrame. Finger events only update the finger list; beginFrame
 * derives phases from its flags, picks the primary pointer and then moves the other pending input
 * into its per-frame copies.
 */
#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

void Input::fingerDown(int id, Vec2 position) {
    for (auto& f : mFingers) {
        // A repeated down for a finger still touching counts as a move, so it gets no second
        // entry. A lifted finger does not match, and its entry stays to report the end.
        if (f.id == id && f.down) {
            f.position = position;
            f.moved = true;
            return;
        }
    }
    mFingers.push_back(Finger{id, position, true, true, false, false});
}

void Input::fingerMove(int id, Vec2 position) {
    for (auto& f : mFingers) {
        if (f.id == id && f.down) {
            if (f.position != position) f.moved = true;
            f.position = position;
        }
    }
}

void Input::fingerUp(int id, Vec2 position) {
    for (auto& f : mFingers) {
        if (f.id == id && f.down) {
            f.position = position;
            f.down = false;
        }
    }
}

void Input::fingerCancel(int id) {
    for (auto& f : mFingers) {
        if (f.id == id && f.down) {
            f.down = false;
            f.cancelled = true;
        }
    }
}

const Touch* Input::touch(int fingerId) const {
    for (const auto& t : mTouches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void Input::beginFrame() {
    // Fingers reported Ended/Cancelled last frame are gone now.
    mTouches.clear();
    // Saved before it is overwritten below, because a release is reported only if the pointer was
    // held last frame.
    const bool wasHeld = mPointerHeld;
    mPointerPressed = mPointerReleased = false;

    std::vector<Finger> keep;
    for (auto& f : mFingers) {
        Touch t{f.id, TouchPhase::Stationary, f.position};
        if (f.began) {
            // A tap that went down and up between two frames begins now and ends next frame.
            t.phase = TouchPhase::Began;
            f.began = false;
            f.moved = false;
            mTouches.push_back(t);
            keep.push_back(f);
            continue;
        }
        // The end wins over a pending move, but the touch still carries the last position. Not
        // being kept, the finger is reported this one last time.
        if (!f.down) {
            t.phase = f.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
            mTouches.push_back(t);
            continue;
        }
        t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        f.moved = false;
        mTouches.push_back(t);
        keep.push_back(f);
    }
    mFingers = std::move(keep);

    const Touch* primary = touch(0);
    // Without finger 0 the lowest id leads: of fingers 3 and 5, finger 3 is the pointer.
    if (!primary && !mTouches.empty()) {
        primary = &*std::min_element(
            mTouches.begin(), mTouches.end(),
            [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    }
    if (primary) {
        mPointerPosition = primary->position;
        const bool down =
            primary->phase != TouchPhase::Ended && primary->phase != TouchPhase::Cancelled;
        mPointerPressed = primary->phase == TouchPhase::Began;
        mPointerReleased = !down && wasHeld;
        mPointerHeld = down;
    } else {
        // The pointer position is left alone here, so it still gives the last known point.
        mPointerReleased = false;
        mPointerHeld = false;
    }

    mFrameTyped = std::move(mTyped);
    // A moved-from string has unspecified contents, so it is cleared before new text is appended.
    mTyped.clear();
    mFrameBackspaces = std::exchange(mBackspaces, 0);
    mFrameSubmit = std::exchange(mSubmit, false);
    mFrameBack = std::exchange(mBack, false);
    mFrameNavigate = std::exchange(mNavigate, 0);
    mFrameFocusLost = std::exchange(mFocusLost, false);
    mFrameFpsToggle = std::exchange(mFpsToggle, false);
    // Only the turn is used up; the wheel's position and the steering keep their values until the
    // next event sets them.
    mFrameWheel = std::exchange(mWheel, Vec2(0.0f));
}

}  // namespace engine
