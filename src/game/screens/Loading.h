#pragma once

#include "engine/Component.h"

namespace engine {
class Bar;
class Text;
}  // namespace engine

namespace game {

class GameData;
struct TextCfg;

// The screen shown while the match controller builds a map step by step.
class Loading final : public engine::Component {
  public:
    Loading();

    engine::Bar* bar = nullptr;
    engine::Text* text = nullptr;
    engine::Text* modeText = nullptr;
    engine::Text* modeDesc = nullptr;

    void init();
    void setTotal(int total) { mTotal = total; }
    void setProgress(int remain);
    int getTotal() const { return mTotal; }

  private:
    int mTotal = 0;
    GameData* mGameData;
};

}  // namespace game
