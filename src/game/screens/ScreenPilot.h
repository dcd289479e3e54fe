#pragma once

#include "engine/Component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ScreenTable;

// Plays the screens around a match the way a player would, through the same buttons and the
// same hit test: closes a result screen and collects the gift as soon as their buttons can be
// pressed, and in attract mode walks from the main menu into a match of the chosen mode. What
// it presses on each screen is that screen's entry in the table. For autopilot runs, headless
// runs and soak runs.
class ScreenPilot final : public engine::Component {
  public:
    ScreenTable* screens = nullptr;

    // 0: leave the menus to the player; 1 to 3: from the menu, play that mode (the level mode
    // picks the next level to play).
    int attractMode = 0;
    // Seconds a menu stays before the pilot presses on, so that attract mode can be watched.
    float menuPause = 0.0f;
    // Seconds a paused match (the window lost focus, someone pressed Escape) waits before the
    // pilot resumes it, so that an unattended run never stays paused; someone at the keyboard
    // has that long to leave it.
    float pauseWait = 0.0f;

    void lateUpdate() override;

    // Presses made so far (results closed, gifts collected, menu steps).
    int presses() const { return mPresses; }

    // For the screens' entries: presses through the hit test (false if it could not), and
    // counts the pause down (true once it has waited pauseWait).
    bool press(engine::Button* button);
    bool waitedOutPause();

  private:
    bool walk(bool menuSteps);

    float mWaited = 0.0f;
    float mPaused = 0.0f;
    bool mPauseSeen = false;
    int mPresses = 0;
};

// The close button of a result screen: the one named like a close button, else the first.
engine::Button* closeButtonOf(const engine::GameObject& screen);

// A screen whose own animation is playing is on its way in or out: pressing waits for it.
// `own` is the screen's animator when it is not on the screen's root.
bool isAnimating(const engine::GameObject& screen, const engine::Animator* own = nullptr);

}  // namespace game
