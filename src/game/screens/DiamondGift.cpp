/*
 * Runs the gift panel from a frame-driven countdown to the payout. setDiamond stores the amount
 * and arms the countdown through playBtnShow; lateUpdate then counts down, grows the collect
 * button and clears mIsUpdate, which readyToCollect reads. onBtnGet pays the stored amount, so
 * setDiamond has to come first: mReward starts at 0. After paying, the panel hides itself and
 * opens the level list or the menu, depending on the selected mode.
 */
#include "game/screens/DiamondGift.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/actors/Effect.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/Cover.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/UIManager.h"
#include "game/screens/VideoReward.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {
constexpr float kCountdownSeconds = 3.0f;
constexpr float kGrowPerSecond = 3.0f;  // the collect button grows in about a third of a second
constexpr float kRaysDegreesPerFrame = 1.0f;

void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}
void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

DiamondGift::DiamondGift()
    : mGameData(&GameData::getInstance()), mSdkMgr(&SdkManager::getInstance()) {}

void DiamondGift::awake() {
    applyTexts();
}

void DiamondGift::applyTexts() {
    const TextCfg& text = Texts::current();
    setText(title, text.gift_title);
    setText(btnGetText, text.gift_btnGet);
}

void DiamondGift::setDiamond(int diamond) {
    mReward = diamond;
    setText(diamondText, "+" + engine::toDecimal(static_cast<std::int64_t>(diamond)));
    playBtnShow();
    mSdkMgr->playInterstitialAd();
    mSdkMgr->playNativeAd(1);
}

void DiamondGift::playBtnShow() {
    mUpdateTime = kCountdownSeconds;
    mIsUpdate = true;
    // Scale zero and inactive again, because the previous countdown left the button at full size;
    // lateUpdate only ever adds to the scale.
    if (btnGet) {
        btnGet->transform().localScale = engine::Vec3(0.0f);
        btnGet->setActive(false);
    }
    if (downTime) downTime->gameObject().setActive(true);
    // Written at once, so the label does not show the last countdown's final number until the next
    // lateUpdate.
    setDownTime(kCountdownSeconds);
}

void DiamondGift::onBtnGet() {
    mGameData->mData.mDiamond = addDiamonds(mGameData->mData.mDiamond, mReward);
    // Paid: cleared in the same save (a panel opened for another amount leaves it pending).
    if (mGameData->getPendingGift() == mReward) mGameData->setPendingGift(0);
    mGameData->saveData();
    if (uiMgr) uiMgr->setDiamond(mGameData->mData.mDiamond);
    flyDiamondsToCounter(effect);
    if (audioPlayer) audioPlayer->playGold1();
    setActive(classicLight, true);
    setActive(levelLight, false);
    gameObject().setActive(false);
    if (toGameMode(mGameData->getSelectMode()) == GameMode::Level) {
        if (levelSelect) {
            levelSelect->gameObject().setActive(true);
            // init reads the progress again, so the list opens with current states and best
            // scores.
            levelSelect->init();
        } else {
            engine::log("DiamondGift: no level list to return to");
        }
    } else if (cover) {
        cover->gameObject().setActive(true);
        cover->init();
    } else {
        engine::log("DiamondGift: no main menu to return to");
    }
    mSdkMgr->playNativeAd(0);
}

void DiamondGift::lateUpdate() {
    // The rays turn a fixed step per frame, whatever the frame time, like the other spinning
    // decorations.
    if (rays) {
        float& z = rays->transform().localEulerAngles.z;
        z -= kRaysDegreesPerFrame;
        // Keeps the angle above -360 and at most 0, so a panel left open loses no float precision:
        // -359 steps to -360, which becomes 0.
        if (z <= -360.0f) z += 360.0f;
    }
    if (!mIsUpdate) return;
    const float dt = scene().time().deltaTime;
    // The frame that crosses zero still returns here. With 0.01 s left and a 0.02 s frame the
    // label reads 0, and the button starts to grow one frame later.
    if (mUpdateTime > 0.0f) {
        mUpdateTime -= dt;
        setDownTime(mUpdateTime);
        return;
    }
    if (downTime) downTime->gameObject().setActive(false);
    // With no button there is nothing to grow, so the sequence ends here and readyToCollect can
    // still become true.
    if (!btnGet) {
        mIsUpdate = false;
        return;
    }
    btnGet->setActive(true);
    engine::Vec3& scale = btnGet->transform().localScale;
    scale += engine::Vec3(kGrowPerSecond * dt);
    // The last step usually overshoots, so the scale is set to exactly 1: frames of 0.1 s give
    // 0.3, 0.6, 0.9, then 1.2 cut back to 1.
    if (scale.x >= 1.0f && scale.y >= 1.0f && scale.z >= 1.0f) {
        scale = engine::Vec3(1.0f);
        mIsUpdate = false;
    }
}

void DiamondGift::setDownTime(float time) {
    // Rounded to the nearest second, not up: 2.6 reads 3 and 2.4 reads 2.
    setText(downTime, engine::toDecimal(static_cast<std::int64_t>(engine::roundToInt(time))));
}

bool DiamondGift::readyToCollect() const {
    // The button must also be active in the hierarchy, so a hidden panel is not ready even after
    // its countdown has ended.
    return !mIsUpdate && (!btnGet || btnGet->activeInHierarchy());
}

}  // namespace game
