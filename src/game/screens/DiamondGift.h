#pragma once

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AudioPlayer;
class Cover;
class Effect;
class GameData;
class LevelSelect;
class SdkManager;
class UIManager;

// The diamond gift after every match: shows the amount, holds its collect button back for
// three seconds, then pays, saves and returns to the level list or the main menu.
class DiamondGift final : public engine::Component, public TextUser {
  public:
    DiamondGift();

    UIManager* uiMgr = nullptr;
    Cover* cover = nullptr;
    LevelSelect* levelSelect = nullptr;
    Effect* effect = nullptr;
    AudioPlayer* audioPlayer = nullptr;
    engine::Text* diamondText = nullptr;
    engine::GameObject* btnGet = nullptr;  // the collect button, scaled by the countdown
    engine::Text* downTime = nullptr;
    engine::GameObject* classicLight = nullptr;
    engine::GameObject* levelLight = nullptr;
    // Scene data: the fixed captions, and the light rays behind the amount (spun every frame).
    engine::Text* title = nullptr;
    engine::Text* btnGetText = nullptr;
    engine::GameObject* rays = nullptr;

    void awake() override;
    void applyTexts() override;

    void setDiamond(int diamond);
    void playBtnShow();
    void onBtnGet();

    void lateUpdate() override;

    int getReward() const { return mReward; }
    bool isUpdate() const { return mIsUpdate; }
    // The countdown is over and the collect button is out.
    bool readyToCollect() const;
    float getUpdateTime() const { return mUpdateTime; }

  private:
    void setDownTime(float time);

    GameData* mGameData;
    SdkManager* mSdkMgr;
    int mReward = 0;
    bool mIsUpdate = false;
    float mUpdateTime = 0.0f;
};

}  // namespace game
