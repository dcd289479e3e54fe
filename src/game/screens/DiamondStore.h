#pragma once

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Effect;
class GameConfig;
class GameData;
class SdkManager;
class UIManager;

// The free-diamonds panel: a rewarded advert watched to the end pays the video reward.
class DiamondStore final : public engine::Component, public TextUser {
  public:
    DiamondStore();

    UIManager* uiMgr = nullptr;
    Effect* effect = nullptr;
    engine::GameObject* iconLight = nullptr;  // the glow behind the icon, spun every frame
    // Scene data: the fixed captions.
    engine::Text* title = nullptr;
    engine::Text* desc = nullptr;
    engine::Text* btnAdText = nullptr;

    void awake() override;
    void applyTexts() override;

    void onBtnAd();
    void onBtnClose();

    void lateUpdate() override;

  private:
    GameData* mGameData;
    GameConfig* mGameConfig;
    SdkManager* sdkMgr;
};

}  // namespace game
