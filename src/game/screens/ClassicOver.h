#pragma once

#include <array>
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

// The result of a classic match: the podium of the first three, the hero's skin and rank. Its
// close button opens the diamond gift worth the rank.
class ClassicOver final : public engine::Component, public TextUser {
  public:
    ClassicOver();

    std::array<engine::Image*, 3> playerSkins{};
    std::array<engine::Text*, 3> playerNames{};
    // the hero's picture, the title, what happened, the close button and the gift
    ResultCard card{GameMode::Classic};
    engine::Text* userRank = nullptr;
    engine::Text* rankTitle = nullptr;

    void awake() override;
    void applyTexts() override;

    void setUserSkin(int userSkinId, int userSkinIndex);
    // First place first; exactly three entries are read.
    void setPlayers(const std::array<std::string, 3>& names, const std::array<int, 3>& skinIds,
                    const std::array<int, 3>& skinIndexs);
    void setRank(int rank);
    void onBtnClose();

    int getRank() const { return mRank; }

  private:
    GameConfig* mGameConfig;
    int mRank = 0;
};

}  // namespace game
