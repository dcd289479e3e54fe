#pragma once

#include <string>

#include "engine/Component.h"
#include "game/data/Texts.h"
#include "game/screens/ResultCard.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameConfig;
class GameData;

// The result of a clear-mode match: the share of the city swallowed. Its close button opens
// the diamond gift worth the percentage.
class ClearOver final : public engine::Component, public TextUser {
  public:
    ClearOver();

    // the hero, the percentage, the title, what happened, the close button and the gift
    ResultCard card{GameMode::Clear};
    engine::Image* scoreBarHander = nullptr;
    engine::Text* desc = nullptr;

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
    float mScore = 0.0f;
};

}  // namespace game
