/*
 * Runs a building through its states, from standing or driving a route to being swallowed and
 * rising again. The rest pose stored by init is what the fall starts from and the revival returns
 * to. beSwallow and revive only set targets, per-frame steps and a listener; updateAction then
 * moves towards them each frame and calls the listener when the scale arrives. Between the two, a
 * countdown runs either here or in the scene while the component sleeps.
 */
#include "game/actors/Build.h"

#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"

namespace game {

void Build::init(Vec3 position, Vec3 rotation, Vec3 scale, int mass,
                 const std::vector<Vec3>& turnings, float runSpeed) {
    sPosition = position;
    sRotation = rotation;
    sScale = scale;
    // A route needs two points, because updateRun always reads the one after mCurrTurn.
    mIsRun = turnings.size() > 1;
    if (mIsRun) {
        sPosition.x = turnings[0].x;
        sPosition.z = turnings[0].z;
        Vec3 leg = turnings[1] - turnings[0];
        leg.y = 0.0f;
        const float h = engine::heading(leg);
        mStartRunAngle = h;
        sRotation.y = h;
    }
    auto& t = transform();
    t.localPosition = sPosition;
    t.localEulerAngles = sRotation;
    t.localScale = sScale;
    stopSleeping();
    mRunSpeed = runSpeed;
    mMass = mass;
    mTurnings = turnings;
    mCurrTurn = 0;
    mIsExist = true;
    isMove = isScale = isStartRevive = mIsShake = false;
}

Vec3 Build::getBoxSize() const {
    if (!mBox) mBox = gameObject().getComponent<engine::BoxCollider>();
    if (!mBox) return Vec3(0.0f);
    const auto& t = transform();
    // Position is left out of the check since moving does not change the size; a turn does, as
    // world bounds follow the rotated box.
    if (!mBoxKnown || t.localEulerAngles != mBoxEuler || t.localScale != mBoxScale) {
        mBoxSize = mBox->worldBounds().size;
        mBoxEuler = t.localEulerAngles;
        mBoxScale = t.localScale;
        mBoxKnown = true;
    }
    return mBoxSize;
}

int Build::getMass() const {
    const Vec3 s = getBoxSize();
    // The footprint's diagonal, rounded: 3 by 4 gives 5. The mass passed to init plays no part
    // here.
    const int m = engine::roundToInt(std::sqrt(s.x * s.x + s.z * s.z));
    return m < 2 ? 1 : m;
}

void Build::setOpacity(float alpha, const engine::Shader* shader) {
    if (alpha == opacity) return;
    std::vector<engine::MeshRenderer*> drawers;
    gameObject().getComponentsInChildren(drawers);
    for (auto* d : drawers) {
        engine::Material& m = d->ownMaterial();
        m.shader = shader;
        m.color.a = alpha;
    }
    opacity = alpha;
}

void Build::shake() {
    // Starting again in mid-swing would record a tilted rotation as the one to return to.
    if (mIsShake) return;
    mIsShake = true;
    mRotateDir = 5;
    mShakeCount = 0;
    mBfShakeRotation = transform().localEulerAngles;
}

void Build::beSwallow(bool isRevive) {
    mIsExist = false;
    destPos = Vec3(sPosition.x, 0.0f, sPosition.z);
    // A fifth of the way per frame, so the fall takes about five frames at any frame rate.
    offsetPos = (destPos - sPosition) / 5.0f;
    isMove = true;
    destScale = Vec3(0.0f);
    offsetScale = (Vec3(0.0f) - sScale) / 5.0f;
    isScale = true;
    actionListener = [this, isRevive] {
        // Set when the shrinking ends, so the wait does not include the fall.
        reviveTime = 100.0f;
        isStartRevive = isRevive;
        if (!isRevive) setEnabled(false);
    };
}

void Build::revive() {
    stopSleeping();
    destPos = sPosition;
    // Only the height is left after the subtraction; the rise takes about ten frames, twice the
    // fall.
    offsetPos = (sPosition - Vec3(sPosition.x, 0.0f, sPosition.z)) / 10.0f;
    isMove = true;
    destScale = sScale;
    offsetScale = sScale / 10.0f;
    isScale = true;
    mCurrTurn = 0;
    actionListener = [this] {
        mIsExist = true;
        setEnabled(mIsRun);
    };
}

void Build::lateUpdate() {
    // The revival comes before the animation so that its first step is taken in the same frame.
    // The sleep check comes last, to see the flags the animation has just cleared.
    updateRun();
    updateRevive();
    updateAction();
    sleepIfWaiting();
}

void Build::sleepIfWaiting() {
    // The scene counts the time down exactly as updateRevive would, frame by frame.
    if (!mSleeping && isStartRevive && !mIsRun && !isMove && !isScale && !mIsShake) {
        sleepFor(reviveTime);
        // If asleep() reports false, updateRevive goes on subtracting the frame time itself.
        mSleeping = asleep();
    }
}

void Build::stopSleeping() {
    if (!mSleeping) return;
    // The time left is read before wake() ends the sleep, so the countdown resumes from there.
    reviveTime = sleepLeft();
    mSleeping = false;
    wake();
}

void Build::updateRun() {
    if (!mIsRun) return;
    auto& t = transform();
    const Vec3 p = t.localPosition;
    const Vec3 target = mTurnings[static_cast<size_t>(mCurrTurn) + 1];
    const Vec3 d(target.x - p.x, 0.0f, target.z - p.z);
    // For a route, sRotation.y equals mStartRunAngle, so the sum is the heading of the current
    // leg.
    t.localEulerAngles =
        Vec3(t.localEulerAngles.x, sRotation.y + (engine::heading(d) - mStartRunAngle),
             t.localEulerAngles.z);
    const float step = mRunSpeed * scene().time().deltaTime;
    const float len = glm::length(d);
    // This also catches a distance of zero, which keeps the division below defined.
    if (len <= step) {
        t.localPosition = Vec3(target.x, p.y, target.z);
        ++mCurrTurn;
        // With three points, mCurrTurn reaches 2 at the last one, and the building jumps back to
        // the start instead of driving there.
        if (static_cast<size_t>(mCurrTurn) + 1 >= mTurnings.size()) {
            mCurrTurn = 0;
            t.localPosition = sPosition;
        }
    } else {
        t.localPosition = p + d * step / len;
    }
}

void Build::updateRevive() {
    if (!isStartRevive) return;
    if (mSleeping) {
        // Woken by the scene: its countdown went on where this one stopped.
        mSleeping = false;
        reviveTime = sleepLeft();
    } else {
        reviveTime -= scene().time().deltaTime;
    }
    if (reviveTime <= 0.0f) {
        isStartRevive = false;
        revive();
    }
}

void Build::updateAction() {
    auto& t = transform();
    if (isMove) {
        // The last step snaps to the target, so rounding can't carry it past.
        if (glm::length(destPos - t.localPosition) > glm::length(offsetPos)) {
            t.localPosition += offsetPos;
        } else {
            t.localPosition = destPos;
            isMove = false;
        }
    }
    if (isScale) {
        Vec3 s = t.localScale;
        if (glm::length(destScale - s) > glm::length(offsetScale)) {
            s += offsetScale;
        } else {
            s = destScale;
            isScale = false;
            if (actionListener) {
                // Moved out and cleared before the call, so it runs once and a listener assigned
                // during the call would be kept.
                auto listener = std::move(actionListener);
                actionListener = nullptr;
                listener();
            }
        }
        t.localScale = glm::max(s, Vec3(0.0f));
    }
    if (mIsShake) {
        const Vec3 e = t.localEulerAngles;
        const Vec3 b = mBfShakeRotation;
        float y = e.y + static_cast<float>(mRotateDir);
        int a = engine::floorToInt(y - b.y) % 360;
        // Brings a difference such as 355 to -5, so a swing across the full turn still counts as
        // small.
        if (a > 180) a -= 360;
        // From a base of 0 the yaw goes 5, 0, -5, 0, 5, 0, -5; that is four turning points, and
        // the eighth frame restores the base.
        if (mShakeCount >= 4) {
            t.localEulerAngles = b;
            mIsShake = false;
        } else {
            if (a >= 5) {
                y = b.y + 5.0f;
                mRotateDir = -5;
                ++mShakeCount;
            } else if (a <= -5) {
                y = b.y - 5.0f;
                mRotateDir = 5;
                ++mShakeCount;
            }
            t.localEulerAngles = Vec3(e.x, y, e.z);
        }
    }
}

}  // namespace game
