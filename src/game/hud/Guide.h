#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameConfig;

// The off-screen marker of one bot: its name and a picture pointing toward it, in its colour.
class Guide final : public engine::Component {
  public:
    Guide();

    engine::Text* playerName = nullptr;
    engine::Image* image = nullptr;  // the marker's own picture
    // Optional backing behind the name: light behind a dark colour, dark behind a light one,
    // so that every skin's name reads on the city and the fields.
    engine::Image* nameBg = nullptr;
    // Copies of the name a little to each side, under it, in the backing's colour: a rim that
    // keeps the name readable where markers stack or over a busy ground.
    std::vector<engine::Text*> nameRim;
    // Names longer than this (canvas units, estimated) end in an ellipsis.
    float nameWidth = 136.0f;

    // Keeps the name's backing upright while the HUD turns the marker (labels draw upright
    // by themselves).
    void lateUpdate() override;

    // Shows the name, cut to nameWidth.
    void setName(const std::string& name);
    void setSkin(int skinId, int skinIndex);

  private:
    GameConfig* mGameConfig;
};

}  // namespace game
