#pragma once

#include "engine/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class Cover;
class GameData;
class LevelSelect;
class Logic;
class TextCfg;

// The mode chooser between the main menu and a match.
class Mode final : public engine::Component {
  public:
    Mode();

    Cover* cover = nullptr;
    LevelSelect* levelSelect = nullptr;
    Logic* logic = nullptr;
    engine::Text* classicText = nullptr;
    engine::Text* survivalText = nullptr;
    engine::Text* levelText = nullptr;
    // The panel's own animation player ("ani_UI_mode_disappare").
    engine::Animator* animator = nullptr;

    void awake() override;

    void init();
    void onBtnMode(int mode);
    void onBtnClose();
    // Finishes closing; run once the disappear animation has played.
    void onClose();

    int getMode() const { return mMode; }
    int getCloseType() const { return mCloseType; }

  private:
    const TextCfg* mTextCfg;
    GameData* mGameData;
    int mMode = 0;
    int mCloseType = 0;
};

}  // namespace game
