#pragma once

#include <string>

namespace engine {
class Input;
}

namespace platform {

// What the browser build says to its page (web/shell.html and web/page.js) and hears from it:
// the save's lasting copy in IndexedDB, whether this tab owns it, the page's text box that
// opens a phone's keyboard for the focused field. Only the browser build has it.
class WebPage final {
  public:
    // False when another tab of the game holds the save: this one reads it and keeps nothing.
    static bool ownsSave();
    // Copies the save folder to IndexedDB (after each committed write of the store).
    static void persistSave();
    // Where typed text goes: the text box's changes become the frame's typing and backspaces.
    static void attachInput(engine::Input* input);
    // The focused field's text (the page shows its box over the field with it), or null: no
    // field is focused and the box goes away.
    static void showText(const std::string* text);
    // Where the box goes: the field in CSS pixels of the canvas, origin top-left.
    static void placeText(int x, int y, int width, int height);
    // A frame was drawn (the page hides its loading bar at the first and counts them).
    static void framed();
    // The game ended (it has no window to close here): the page says so.
    static void ended(int status);
};

}  // namespace platform
