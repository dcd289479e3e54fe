#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class DiamondGift;
class GameConfig;
class GameData;
class SdkManager;

// The result of a classic match: the podium of the first three, the hero's skin and rank. Its
// close button opens the diamond gift worth the rank.
class ClassicOver final : public engine::Component, public TextUser {
  public:
    ClassicOver();

    DiamondGift* diamondGift = nullptr;
    std::array<engine::Image*, 3> playerSkins{};
    std::array<engine::Text*, 3> playerNames{};
    engine::Image* userSkin = nullptr;
    engine::Text* userRank = nullptr;
    engine::Text* title = nullptr;
    engine::Text* rankTitle = nullptr;
    engine::Text* btnCloseText = nullptr;  // caption of the close button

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
    GameData* mGameData;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    int mRank = 0;
};

}  // namespace game
