#pragma once

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

// The small panel that asks before the game is left from the main menu.
class QuitAsk final : public engine::Component, public TextUser {
  public:
    QuitAsk();

    engine::Text* question = nullptr;
    engine::Text* yesText = nullptr;
    engine::Text* noText = nullptr;
    engine::Animator* animator = nullptr;  // plays "appear" when the panel opens

    void awake() override;
    void applyTexts() override;
    void open();
    // Asks the program to end after this frame.
    void onBtnYes();
    void onBtnNo();

  private:
};

}  // namespace game
