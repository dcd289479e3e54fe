#pragma once

#include <array>

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Cover;
class GameData;
class LevelSelect;
class Logic;

// The mode chooser between the main menu and a match.
class Mode final : public engine::Component, public TextUser {
  public:
    Mode();

    Cover* cover = nullptr;
    LevelSelect* levelSelect = nullptr;
    Logic* logic = nullptr;
    engine::Text* classicText = nullptr;
    engine::Text* survivalText = nullptr;
    engine::Text* levelText = nullptr;
    // The panel's own animation player ("ani_UI_mode_disappare", and an appear state).
    engine::Animator* animator = nullptr;
    // One marker per mode card, shown on the mode played last.
    std::array<engine::GameObject*, 3> modeMarks{};

    static constexpr const char* kDisappearState = "ani_UI_mode_disappare";
    static constexpr const char* kAppearState = "ani_UI_mode_appare";

    void awake() override;
    void applyTexts() override;

    void init();
    void onBtnMode(int mode);
    void onBtnClose();
    // Finishes closing; run once the disappear animation has played.
    void onClose();

    int getMode() const { return mMode; }
    int getCloseType() const { return mCloseType; }
    // Between a button press and onClose: further presses are ignored.
    bool isClosing() const { return mClosing; }

  private:
    void startClose();
    GameData* mGameData;
    int mMode = 0;
    int mCloseType = 0;
    bool mClosing = false;
};

}  // namespace game
