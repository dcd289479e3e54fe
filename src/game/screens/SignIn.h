#pragma once

#include <array>

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Cover;
class GameData;
class Tools;

// The daily sign-in panel, opened by the main menu when today's sign-in is due. It records
// the sign-in and pays nothing.
class SignIn final : public engine::Component, public TextUser {
  public:
    SignIn();

    Cover* cover = nullptr;
    // Scene data: the seven day cells, marked from the record's count when the panel opens.
    std::array<engine::GameObject*, 7> dayMarks{};
    std::array<engine::GameObject*, 7> dayToday{};
    // Scene data: the fixed captions ("day n" under each cell from the text table).
    engine::Text* title = nullptr;
    engine::Text* btnGetText = nullptr;
    std::array<engine::Text*, 7> dayLabels{};

    void awake() override;
    void applyTexts() override;
    // The panel has no opening call of its own (the menu only shows it), so it keeps its cells
    // in step with the record while it is up.
    void update() override;
    void onBtnGet();
    void onBtnClose();
    // Marks the days already collected and today's cell.
    void refreshDays();

  private:
    GameData* mGameData;
    Tools* mTools;
};

}  // namespace game
