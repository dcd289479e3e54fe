/*
 * Keeps a scroll offset within the content and positions the content object from it. Drags,
 * glides, the wheel and scrollToShow all end in setOffset, which clamps and places in one step. A
 * drag runs beginDrag, dragTo and endDrag in that order, and the speed measured on the way drives
 * the glide in lateUpdate.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

float clampAxis(float v, float hi) {
    // Infinity goes to 0 as NaN does, not to the far end.
    if (!std::isfinite(v) || v < 0.0f) return 0.0f;
    return std::min(v, hi);
}

// How much of a new speed sample the drag's measured speed takes each frame: enough to follow
// the finger, few enough frames that a finger held still before lifting leaves no glide.
constexpr float kSampleWeight = 0.6f;

}  // namespace

Vec2 ScrollView::maxOffset() const {
    return glm::max(contentSize - viewportSize, Vec2(0.0f));
}

void ScrollView::setOffset(Vec2 offset) {
    const Vec2 hi = maxOffset();
    mOffset = Vec2(horizontal ? clampAxis(offset.x, hi.x) : 0.0f,
                   vertical ? clampAxis(offset.y, hi.y) : 0.0f);
    placeContent();
}

void ScrollView::placeContent() {
    if (!content) return;
    Vec3& p = content->transform().localPosition;
    p.x = -viewportSize.x * 0.5f - mOffset.x;
    p.y = viewportSize.y * 0.5f + mOffset.y;
}

void ScrollView::beginDrag() {
    mDragging = true;
    mVelocity = Vec2(0.0f);
}

void ScrollView::dragTo(Vec2 offset) {
    const Vec2 before = mOffset;
    setOffset(offset);
    const float dt = scene().time().deltaTime;
    if (!(dt > 0.0f)) return;
    // Taken from the clamped offset, so pulling against an end counts as standing still. Moving 10
    // units in 0.02 s gives a sample of 500, and from rest the speed becomes 0.6 * 500 = 300.
    const Vec2 sample = (mOffset - before) / dt;
    mVelocity = glm::mix(mVelocity, sample, kSampleWeight);
}

void ScrollView::endDrag() {
    mDragging = false;
    const float speed = glm::length(mVelocity);
    // Written as a negated test so that a NaN speed is zeroed too.
    if (deceleration <= 0.0f || !(speed >= kStopSpeed)) {
        mVelocity = Vec2(0.0f);
    } else if (speed > kMaxSpeed) {
        mVelocity *= kMaxSpeed / speed;
    }
}

void ScrollView::stopMotion() {
    mVelocity = Vec2(0.0f);
    mDragging = false;
}

void ScrollView::scrollWheel(Vec2 notches) {
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    mVelocity = Vec2(0.0f);
    Vec2 step(notches.x, -notches.y);
    if (horizontal && !vertical && step.x == 0.0f) step.x = -notches.y;
    setOffset(mOffset + step * wheelStep);
}

void ScrollView::scrollToShow(float top, float bottom, float margin) {
    // Content y runs downward from 0; the viewport shows -offset.y down to -offset.y - height.
    const float viewTop = -mOffset.y;
    const float viewBottom = viewTop - viewportSize.y;
    float y = mOffset.y;
    // With a 600 high viewport at offset 0, an item from -700 to -760 and a margin of 10, the
    // bottom edge -770 lies below -600, so y becomes 770 - 600 = 170. The top is tested first and
    // wins when both edges stick out.
    if (top + margin > viewTop) {
        y = -(top + margin);
    } else if (bottom - margin < viewBottom) {
        y = -(bottom - margin) - viewportSize.y;
    }
    mVelocity = Vec2(0.0f);
    setOffset({mOffset.x, y});
}

void ScrollView::awake() {
    setOffset(mOffset);
}

void ScrollView::lateUpdate() {
    if (!mDragging && (mVelocity.x != 0.0f || mVelocity.y != 0.0f)) {
        const float dt = scene().time().deltaTime;
        const Vec2 want = mOffset + mVelocity * dt;
        setOffset(want);
        // Running into an end stops that axis.
        if (mOffset.x != want.x) mVelocity.x = 0.0f;
        if (mOffset.y != want.y) mVelocity.y = 0.0f;
        // Exponential decay slows the glide alike at different frame rates: at a rate of 6, 0.1 s
        // leaves exp(-0.6), about 0.55 of the speed.
        mVelocity *= std::exp(-deceleration * dt);
        if (glm::length(mVelocity) < kStopSpeed) mVelocity = Vec2(0.0f);
        return;
    }
    setOffset(mOffset);
}

ScrollView::~ScrollView() {
    scene().ui().forget(*this);
}

}  // namespace engine
