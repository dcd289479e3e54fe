#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {
class BoxCollider;
}

namespace game {

using engine::Vec3;

// One building or prop of the city: stands, drives its route, wobbles, fades, falls when
// swallowed and rises again after a while in the classic mode.
class Build final : public engine::Component {
  public:
    Build() : engine::Component(engine::FrameHooks::Late) {}
    void init(Vec3 position, Vec3 rotation, Vec3 scale, int mass, const std::vector<Vec3>& turnings,
              float runSpeed);

    // Worth of swallowing it: from the footprint, at least 1.
    int getMass() const;
    // Size of the world-space bounds of the building's own box collider.
    Vec3 getBoxSize() const;
    bool isExist() const { return mIsExist; }
    void setOpacity(float alpha, const engine::Shader* shader);
    void shake();
    void beSwallow(bool isRevive);
    void revive();

    void lateUpdate() override;

    // Read by tests and the match controller.
    bool isRun() const { return mIsRun; }
    int currTurn() const { return mCurrTurn; }
    float getOpacity() const { return opacity; }
    bool isReviving() const { return isStartRevive; }
    float getReviveTime() const { return mSleeping ? sleepLeft() : reviveTime; }
    int getRecordMass() const { return mMass; }

  private:
    void updateRun();
    void updateRevive();
    void updateAction();
    // A swallowed building with nothing to animate waits for its revival asleep, off the frame.
    void sleepIfWaiting();
    void stopSleeping();

    int mMass = 0;
    float mRunSpeed = 0.0f;
    Vec3 sPosition{0.0f};
    Vec3 sRotation{0.0f};
    Vec3 sScale{0.0f};
    std::vector<Vec3> mTurnings;
    int mCurrTurn = 0;
    bool mIsRun = false;
    float mStartRunAngle = 0.0f;
    bool mIsExist = true;
    float reviveTime = 0.0f;
    bool isStartRevive = false;
    bool mSleeping = false;  // the scene counts reviveTime down (sleepFor)
    Vec3 mBfShakeRotation{0.0f};
    bool isMove = false;
    bool isScale = false;
    Vec3 destPos{0.0f};
    Vec3 destScale{0.0f};
    Vec3 offsetPos{0.0f};
    Vec3 offsetScale{0.0f};
    bool mIsShake = false;
    int mRotateDir = 0;
    int mShakeCount = 0;
    std::function<void()> actionListener;
    float opacity = 1.0f;

    // The footprint is asked for by every hole near the building every frame; it only changes
    // with the building's own rotation or scale (its parent, the controller, stays put).
    mutable const engine::BoxCollider* mBox = nullptr;
    mutable bool mBoxKnown = false;
    mutable Vec3 mBoxEuler{0.0f}, mBoxScale{0.0f}, mBoxSize{0.0f};
};

}  // namespace game
