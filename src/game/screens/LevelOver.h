#pragma once

#include <string>

#include "engine/Component.h"
#include "game/data/Texts.h"
#include "game/screens/ResultCard.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The result of an ordinary level: the hero's rank and the share of the field swallowed. Its
// close button opens the diamond gift worth the rank.
class LevelOver final : public engine::Component, public TextUser {
  public:
    // the hero, the percentage, the title, what happened, the close button and the gift
    ResultCard card{GameMode::Level};
    engine::Text* userRank = nullptr;
    engine::Text* rankTitle = nullptr;
    engine::Text* desc = nullptr;

    void awake() override;
    void applyTexts() override;

    void setRank(int rank);
    void setUserName(const std::string& n);
    void setUserSkin(int skinId, int skinIndex);
    // Shows the percentage; unlike the clear screen it is not kept.
    void setScore(float score);
    void onBtnClose();

    int getRank() const { return mRank; }

  private:
    int mRank = 0;
};

}  // namespace game
