#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace game {

class GameData;

// Keeps every on-screen diamond counter equal to the balance.
class UIManager final : public engine::Component {
  public:
    UIManager();

    std::vector<engine::Text*> diamondTexts;

    void awake() override;
    void start() override;
    void setDiamond(int diamond);

  private:
    GameData* mGameData;
};

}  // namespace game
