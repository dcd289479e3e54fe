#pragma once

#include <string>

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Bar;
class Image;
class Text;
}  // namespace engine

namespace game {

class DiamondGift;
class GameConfig;
class GameData;
class SdkManager;

// The result of a clear-mode match: the share of the city swallowed. Its close button opens
// the diamond gift worth the percentage.
class ClearOver final : public engine::Component, public TextUser {
  public:
    ClearOver();

    DiamondGift* diamondGift = nullptr;
    engine::Image* userSkin = nullptr;
    engine::Text* userName = nullptr;
    engine::Bar* scoreBar = nullptr;
    engine::Image* scoreBarHander = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* title = nullptr;
    engine::Text* desc = nullptr;
    engine::Text* btnCloseText = nullptr;  // caption of the close button

    void awake() override;
    void applyTexts() override;

    // Tints the bar's handle with the selected skin's colour.
    void init();
    void setUserName(const std::string& n);
    void setUserSkin(int skinId, int skinIndex);
    void setScore(float score);
    void onBtnClose();

    float getScore() const { return mScore; }

  private:
    GameData* mGameData;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    float mScore = 0.0f;
};

}  // namespace game
