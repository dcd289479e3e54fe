#pragma once

#include "engine/Component.h"

namespace game {

class ScreenTable;

// Hands the back key (Escape) and Enter to the top-most open screen of the table that takes
// them: back closes a panel (on the main menu it asks before quitting), Enter presses its main
// button; in a match back pauses it, and on the pause overlay either key resumes it; nothing
// happens while the map is being built.
class ScreenKeys final : public engine::Component {
  public:
    ScreenTable* screens = nullptr;

    void update() override;
    // Remembers whether a field had the focus, so that the Enter that ends its edit (which the
    // UI handles before update) presses nothing else.
    void lateUpdate() override;

  private:
    bool mFieldFocused = false;
};

}  // namespace game
