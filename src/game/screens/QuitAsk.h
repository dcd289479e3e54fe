#pragma once

#include "engine/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class TextCfg;

// The small panel that asks before the game is left from the main menu.
class QuitAsk final : public engine::Component {
  public:
    QuitAsk();

    engine::Text* question = nullptr;
    engine::Text* yesText = nullptr;
    engine::Text* noText = nullptr;
    engine::Animator* animator = nullptr;  // plays "appear" when the panel opens

    void awake() override;
    void open();
    // Asks the program to end after this frame.
    void onBtnYes();
    void onBtnNo();

  private:
    const TextCfg* mTextCfg;
};

}  // namespace game
