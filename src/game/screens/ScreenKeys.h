#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ScreenTable;
struct ScreenEntry;

// Hands the back key (Escape, B) and Enter (A) to the top-most open screen of the table that
// takes them: back closes a panel (on the main menu it asks before quitting), Enter presses its
// main button; in a match back pauses it, and on the pause overlay either key resumes it;
// nothing happens while the map is being built.
//
// The arrows and the d-pad walk the top-most screen's buttons in reading order with a visible
// mark, and Enter then presses the marked button instead; a mouse or a finger hides the mark.
class ScreenKeys final : public engine::Component {
  public:
    ScreenTable* screens = nullptr;
    engine::Image* mark = nullptr;  // on a canvas of its own over the screens; hidden at start

    void update() override;
    // Remembers whether a field had the focus, so that the Enter that ends its edit (which the
    // UI handles before update) presses nothing else.
    void lateUpdate() override;

    // The marked button, or null while no mark is shown.
    const engine::Button* focused() const;

  private:
    // The pressable buttons of the top-most screen, in reading order.
    std::vector<engine::Button*> focusable() const;
    void moveFocus(int step);
    bool pressFocused();
    void placeMark();

    bool mFieldFocused = false;
    bool mKeyboard = false;  // the keys lead: the mark shows where there is a button
    engine::Button* mFocus = nullptr;
};

}  // namespace game
